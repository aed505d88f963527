// The parts of the menu that follow the state of the connection.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"

// Lets the button on its object be pressed only in some states, and only in an allowed version.
class ButtonConnectionState : public Component {
public:
    enum ConnectionState { Disconnected = 1, Connected = 2, ConnectedInternetAcces = 4 };
    enum OfflineState { Offline = 1, Vurevo = 2 };

    struct Setup {
        int connectionState = Connected | ConnectedInternetAcces;
        int offlineState = Offline | Vurevo;
        // While the button is off, `reason` says why and `caption` makes way for it. Both or none.
        Ref<Ui::Label> caption, reason;
    };

    explicit ButtonConnectionState(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnCreate() override;
    void OnEnabled() override { OnFrame(); }
    void OnFrame() override;

    // The key of the text that says why the button is off; null when it is on.
    const char* Obstacle() const;

    Setup _setup;
    Ref<Ui::Button> _button;
};

// Shows the number of players online in the label on its object. From four on, it is padded.
class VurevoStat : public Component {
    void OnFrame() override;

    double _lastUpdatedTime = -1000;
    double _lastFakeTime = -1000;
    int _fakeCount = 112;
};
