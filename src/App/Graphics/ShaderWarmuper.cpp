/*
 * Warms up a collection of shader variants over several frames. Before each batch, NextBudgetMs
 * adjusts the time allowance from the last main-thread time, and the routine then works until that
 * deadline and waits for the next frame.
 */
#include "App/Graphics/ShaderWarmuper.h"

#include "Core/Clock.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Renderer.h"
#include "Platform/Screen.h"

namespace {
constexpr int MIN_BUDGET_MS = 1, FIRST_BUDGET_MS = 2, MAX_BUDGET_MS = 5;
constexpr int UNCAPPED_FRAME_RATE = 60;
} // namespace

Routine ShaderWarmuper::WarmupShaders() {
    // A local copy, so that the iterator stays valid across the waits.
    const ShaderCollection collection = Assets::Require<ShaderCollection>(COLLECTION_KEY);
    const int rate = Screen::TargetFrameRate();
    const float idealFrameMs = 1000 / float(rate > 0 ? rate : UNCAPPED_FRAME_RATE);
    int budgetMs = FIRST_BUDGET_MS;
    for (auto next = collection.variants.begin(); next != collection.variants.end();) {
        budgetMs = NextBudgetMs(budgetMs, float(Renderer::Counters().mainThreadSeconds * 1000),
                                idealFrameMs);
        const double deadline = Clock::Monotonic() + budgetMs / 1000.0;
        // The deadline is checked after the work, so each frame finishes at least one variant
        // however long it takes.
        do {
            Renderer::WarmUp(*next);
            if (++next == collection.variants.end())
                co_return;
        } while (Clock::Monotonic() < deadline);
        co_await Wait::NextFrame();
    }
}

int ShaderWarmuper::NextBudgetMs(int budgetMs, float lastFrameMs, float idealFrameMs) {
    // At 60 frames a second the ideal is 16.7 ms: above 13.3 ms the budget shrinks by one, below
    // 8.3 ms it grows by one, and in between it stays. A reading of zero also leaves it alone.
    if (lastFrameMs > 0.8f * idealFrameMs)
        return std::max(budgetMs - 1, MIN_BUDGET_MS);
    if (lastFrameMs > 0 && lastFrameMs < 0.5f * idealFrameMs)
        return std::min(budgetMs + 1, MAX_BUDGET_MS);
    return budgetMs;
}
