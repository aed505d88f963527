#include "Platform/Screen.h"

namespace Screen {
namespace {

IVec2 size{1280, 720};
int targetFrameRate = 60;

} // namespace

IVec2 Size() {
    return size;
}
void SetSize(IVec2 newSize) {
    size = glm::max(newSize, IVec2(1));
}
int TargetFrameRate() {
    return targetFrameRate;
}
void SetTargetFrameRate(int rate) {
    targetFrameRate = rate;
}

} // namespace Screen
