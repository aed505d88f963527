// The small parts of the lobby's screen.
#pragma once

#include "App/LiveLabel.h"
#include "Engine/Ui/Button.h"
#include "Net/RoomTypes.h"

class LobbySettings;

bool IsReady(const Net::Player& player);

// 3, 2, 1, go, in real time.
class StartTimer final : public Component {
public:
    StartTimer(Object& visual, Ui::Label& countText, LobbySettings& lobbySettings);

    // At "go".
    Event<> OnEnded;
    // With each number shown, and 0 for "go".
    Event<int> OnCounted;

    // Starts over when it is running.
    void StartCountDown();
    void StopCountDown();

private:
    static constexpr int SECONDS_TO_WAIT = 3;

    void OnFirstFrame() override;
    Routine CountDown();

    Ref<Object> _visual;
    Ref<Ui::Label> _countText;
    Ref<LobbySettings> _lobbySettings;
    RoutineId _countDown{};
};

class ReadyButton final : public Component {
public:
    // Each face is shown in its own state alone.
    ReadyButton(Ui::Button& button, Object& readyFace, Object& notReadyFace)
        : _button(button), _readyFace(readyFace), _notReadyFace(notReadyFace) {}

    Event<> OnChanged;

    bool IsReady() const { return _isReady; }
    // Publishes a change.
    void SetState(bool ready);

private:
    void OnCreate() override;
    void ShowFace() const;

    Ref<Ui::Button> _button;
    Ref<Object> _readyFace;
    Ref<Object> _notReadyFace;
    bool _isReady = false;
};

// Keeps the control on its object usable only while the player is not ready.
class ReadyButtonBlock final : public Component {
public:
    explicit ReadyButtonBlock(ReadyButton& readyButton) : _readyButton(readyButton) {}

private:
    void OnCreate() override;
    void OnEnabled() override;

    Ref<ReadyButton> _readyButton;
};

// "2/5"
class ReadyCount final : public LiveLabel {
    std::string CurrentText() const override;
};

// A numbered line for each player. Rich text.
class PlayersList final : public LiveLabel {
    std::string CurrentText() const override;
};

// What the master has chosen, for the others.
class RaceSummary final : public LiveLabel {
    std::string CurrentText() const override;
};

// Shows one object to the master, and the other, if any, to everybody else.
class MasterClientObject final : public Component {
public:
    explicit MasterClientObject(Object& target, Object* otherwise = nullptr);

private:
    void OnCreate() override;
    void OnEnabled() override;

    Ref<Object> _target;
    Ref<Object> _otherwise;
};
