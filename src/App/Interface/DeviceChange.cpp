/*
 * Polls the screen each frame and raises an event when its size or orientation differs from the
 * stored one. SafeAreaFix listens while enabled and sets its rectangle's anchors anew.
 */
#include "App/Interface/DeviceChange.h"

void DeviceChange::OnInstalled() {
    _resolution = Screen::Size();
    _orientation = Screen::GetOrientation();
}

void DeviceChange::OnFrame() {
    // The exchange stores the new size before the event goes out, so one change is announced once.
    if (const Vec2 size = Screen::Size(); std::exchange(_resolution, size) != size)
        OnResolutionChange.Raise(size);
    if (const auto now = Screen::GetOrientation(); std::exchange(_orientation, now) != now)
        OnOrientationChange.Raise(now);
}

void SafeAreaFix::OnEnabled() {
    // This is only logged: the area is still applied below, but later changes need the service to
    // announce them.
    if (!DeviceChange::Instance)
        Log::Error(
            "Seems like there is no 'DeviceChange' instance. You must add it to your first scene.");
    Apply();
    DeviceChange::OnResolutionChange.Subscribe(*this, [this](Vec2) { Apply(); });
    DeviceChange::OnOrientationChange.Subscribe(*this, [this](Screen::Orientation) { Apply(); });
}

void SafeAreaFix::OnDisabled() {
    DeviceChange::OnResolutionChange.Unsubscribe(*this);
    DeviceChange::OnOrientationChange.Unsubscribe(*this);
}

void SafeAreaFix::Apply() {
    const Screen::Area area = Screen::SafeArea();
    const Vec2 screen = Screen::Size();
    // Anchors are fractions of the screen: a left inset of 100 on a width of 2000 gives 0.05.
    GetObject().Require<Ui::Rect>().SetAnchors(area.corner / screen,
                                               (area.corner + area.size) / screen);
}
