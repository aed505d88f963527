// For developers: posts a fixed text to a web address, and logs the answer.
#pragma once

#include "Engine/Scene/Component.h"

#include <string>

class TestBackend : public Component {
public:
    explicit TestBackend(std::string link) : link(std::move(link)) {}

    // Set it to send once. Nothing is sent without a link.
    bool send = false;
    std::string link;
    std::string data = "m1";

private:
    void OnFrame() override;
};
