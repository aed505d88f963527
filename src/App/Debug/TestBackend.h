// For developers: posts a fixed text to a web address, and logs the answer.
#pragma once

#include "Engine/Scene/Component.h"
#include "Platform/Input.h"

#include <string>

class TestBackend : public Component {
public:
    // Sends, while the overlay shows everything.
    static constexpr Key SEND_KEY = Key::F12;

    explicit TestBackend(std::string link) : link(std::move(link)) {}

    // Set it to send once. Nothing is sent without a link.
    bool send = false;
    std::string link;
    std::string data = "m1";

private:
    void OnFrame() override;
};
