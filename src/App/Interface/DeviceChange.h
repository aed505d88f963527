// Follows the screen's size and orientation, and keeps rectangles inside its safe area.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Service.h"
#include "Engine/Ui/Rect.h"
#include "Platform/Screen.h"

class DeviceChange final : public PersistentService<DeviceChange> {
public:
    // When both change in one frame, the size is announced first.
    static inline Event<Vec2> OnResolutionChange;
    static inline Event<Screen::Orientation> OnOrientationChange;

private:
    void OnInstalled() override;
    void OnFrame() override;

    Vec2 _resolution;
    Screen::Orientation _orientation{};
};

// For a rectangle whose parent covers the screen.
class SafeAreaFix final : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Apply();
};
