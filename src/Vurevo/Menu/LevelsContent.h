// The grid of one series' numbered levels, open as far as the player has come.
#pragma once

#include "App/Interface/Tweens.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/ScrollView.h"

class LevelsContent : public Component {
public:
    static constexpr int MAX_LEVELS = 150;

    enum class Standing { Done, Next, Locked };

    struct LevelButtonUI {
        Ui::Button& button;
        UITween::ScaleTween& scaleTween;
    };

    using ButtonTemplate = std::function<LevelButtonUI(Object& grid, int level, Standing)>;

    // `mapsObjects` is the series' piece set.
    LevelsContent(int mapsObjects, Ui::ScrollView& scrollRect, ButtonTemplate buttonTemplate)
        : _mapsObjects(mapsObjects), _scrollRect(scrollRect),
          _buttonTemplate(std::move(buttonTemplate)) {}

private:
    void OnFirstFrame() override;
    void OnEnabled() override { PopIn(400); }

    void PopIn(float buttonsPerSecond);

    int _mapsObjects;
    Ref<Ui::ScrollView> _scrollRect;
    ButtonTemplate _buttonTemplate;
    std::vector<Ref<UITween::ScaleTween>> _tweens;
};
