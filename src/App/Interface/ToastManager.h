// Short notices at the foot of the screen that need no answer. They show one after another.
#pragma once

#include "Engine/Scene/Service.h"
#include "Engine/Ui/Label.h"

#include <deque>

class ToastManager final : public PersistentService<ToastManager> {
public:
    // The group's object is the toast.
    ToastManager(Ref<Ui::Group> toast, Ref<Ui::Label> text)
        : _toast(std::move(toast)), _text(std::move(text)) {}

    // Does nothing before the service exists, or while the same message is up or waiting.
    static void ShowAndroidToastMessage(std::string message);

private:
    void OnInstalled() override;
    Routine ShowQueued();

    Ref<Ui::Group> _toast;
    Ref<Ui::Label> _text;
    std::deque<std::string> _queue; // the first is on screen
};
