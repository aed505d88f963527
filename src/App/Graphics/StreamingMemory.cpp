/*
 * Takes a share of the graphics memory, clamped between zero and a fixed maximum, as the texture
 * budget, and applies it at once and after each quality change.
 */
#include "App/Graphics/StreamingMemory.h"

#include "App/ProjectKeys.h"
#include "Engine/Render/GraphicsSettings.h"

void StreamingMemory::Install(int graphicsMemoryMb) {
    // Static, because the subscription has to outlive this call.
    static Subscriber forTheRun;
    const float budget = std::clamp(float(graphicsMemoryMb) * ProjectKeys::STREAMING_MEMORY_AMOUNT,
                                    0.0f, float(ProjectKeys::MAX_STREAMING_MEMORY_AMOUNT));
    const auto apply = [budget] { GraphicsSettings::Current().textureBudgetMb = budget; };
    apply();
    GraphicsSettings::OnQualityChanged.Subscribe(forTheRun, apply);
}
