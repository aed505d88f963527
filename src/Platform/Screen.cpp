/*
 * Holds what is known about the display as plain values: the setters store them and the getters
 * hand them back, without asking the system.
 */
#include "Platform/Screen.h"

namespace Screen {
namespace {

IVec2 size{1280, 720};
Orientation orientation = Orientation::Landscape;
Vec2 lowInsets, highInsets;
std::vector<float> refreshRates;
int targetFrameRate = 60;

} // namespace

IVec2 Size() {
    return size;
}
void SetSize(IVec2 newSize) {
    // At least one pixel each way, so 0 by 720 becomes 1 by 720.
    size = glm::max(newSize, IVec2(1));
}
Orientation GetOrientation() {
    return orientation;
}
void SetOrientation(Orientation newOrientation) {
    orientation = newOrientation;
}
Area SafeArea() {
    // At 1280 by 720, insets of (40, 0) and (40, 20) leave 1200 by 700 from (40, 0).
    return {lowInsets, Vec2(size) - lowInsets - highInsets};
}
void SetSafeInsets(Vec2 low, Vec2 high) {
    lowInsets = low;
    highInsets = high;
}
const std::vector<float>& RefreshRates() {
    return refreshRates;
}
void SetRefreshRates(std::vector<float> rates) {
    refreshRates = std::move(rates);
}
int TargetFrameRate() {
    return targetFrameRate;
}
void SetTargetFrameRate(int rate) {
    targetFrameRate = rate;
}

} // namespace Screen
