// Pays for a finished race and shows the reward, the time and the number of respawns.
#pragma once

#include "Engine/Ui/Label.h"
#include "Race/Finish/Rewards.h"

class GenerationManager;
class MapGenerator;

class FinishWindow : public Component {
public:
    struct Setup {
        Ref<GenerationManager> generationManager;
        Ref<MapGenerator> generator;
        Rewards::MoneyCurve moneyCurve;

        Ref<Ui::Group> canvasGroup;      // the driving controls, which make way
        Ref<Object> finishPanelInfinity; // shown after a numbered level
        Ref<Object> finishPanelVurevo;   // shown after an online race
        Ref<Object> cardAd, cardEmpty;   // the reward with the offer to double it, or without
        Ref<Ui::Label> money, money2, time, resets;
        std::string resetsString; // a text's key
    };

    explicit FinishWindow(Setup setup) : _setup(std::move(setup)) {}

    // Pays unless `paid`, or this online race has been paid for on this device already.
    void Finished(bool paid = false);

    // While one is shown, other news waits.
    static bool IsOpen() { return bool(_open); }
    // Back at a finish that was paid before the game was killed: no race newly finished.
    bool CameBack() const { return _cameBack; }

private:
    void OnEnabled() override { _open = this; }
    void OnDisabled() override;

    struct Payment {
        int32_t reward = 0;
        bool mayDouble = false; // this device paid it, and it has not been doubled yet
    };
    Payment PayOnce(bool paid);
    int32_t Settle();
    void ShowStanding() const;
    void Show(Payment payment) const;

    Setup _setup;
    bool _cameBack = false;
    static inline Ref<FinishWindow> _open;
};
