// Labels that state a fact about the room or the player, and switches that follow the room's mode.
#pragma once

#include "App/GameMode.h"
#include "Engine/Ui/Label.h"

// Writes into the label on its object each time that is shown.
class FactLabel : public Component {
protected:
    // Nothing leaves the label as it is.
    virtual std::optional<std::string> Fact() const = 0;

private:
    void OnEnabled() final;
};

class RoomNameText : public FactLabel {
    std::optional<std::string> Fact() const override;
};

class NicknameText : public FactLabel {
    std::optional<std::string> Fact() const override;
};

class MapNameText : public FactLabel {
    std::optional<std::string> Fact() const override;
};

class SeedText : public FactLabel {
    std::optional<std::string> Fact() const override;
};

// "Level 7": how far the player has come in the room's series.
class LevelText : public FactLabel {
    std::optional<std::string> Fact() const override;
};

class WheelPriceText : public FactLabel {
    std::optional<std::string> Fact() const override;
};

// Beside a WorldLabel on a car: its owner's nickname, or else the local player's.
class PlateNameText : public Component {
    void OnFirstFrame() override;
};

// Its object is active only in a room of this kind. Outside a room, the game counts as offline.
class GameModeElement : public Component {
public:
    explicit GameModeElement(VurevoMode workingVurevoMode)
        : _workingVurevoMode(workingVurevoMode) {}

private:
    void OnCreate() override;
    void OnEnabled() override { Follow(); }

    void Follow();

    VurevoMode _workingVurevoMode;
};

// Shows the one of three objects that describes the room's mode.
class PauseInfo : public Component {
public:
    PauseInfo(Object& infinity, Object& procedural, Object& custom)
        : _infinity(infinity), _procedural(procedural), _custom(custom) {}

private:
    void OnEnabled() override;

    Ref<Object> _infinity, _procedural, _custom;
};
