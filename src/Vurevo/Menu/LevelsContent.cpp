/*
 * Builds the level buttons once, on the first frame, and then pops them in one after another. With
 * a progress of 5, levels 1 to 4 are done, 5 is next and the rest are locked.
 */
#include "Vurevo/Menu/LevelsContent.h"

#include "App/LevelProgress.h"
#include "Vurevo/Menu/MenuManager.h"

void LevelsContent::OnFirstFrame() {
    const int progress = LevelProgress::Of(_mapsObjects);
    for (int level = 1; level <= MAX_LEVELS; ++level) {
        const Standing standing = level < progress    ? Standing::Done
                                  : level == progress ? Standing::Next
                                                      : Standing::Locked;
        const LevelButtonUI made = _buttonTemplate(GetObject(), level, standing);
        made.button.SetInteractable(standing != Standing::Locked);
        made.button.OnClick.Subscribe(*this, [this, level] {
            MenuManager::Instance->EnterInfinityLevels(_mapsObjects, level);
        });
        _tweens.emplace_back(made.scaleTween);
    }
    PopIn(100);
    _scrollRect->ScrollToStart();
}

void LevelsContent::PopIn(float buttonsPerSecond) {
    // At 100 buttons per second the tenth waits 0.09 seconds. Before the buttons exist the list is
    // empty and nothing happens.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        _tweens[i]->SetDelay(float(i) / buttonsPerSecond);
        _tweens[i]->Animate();
    }
}
