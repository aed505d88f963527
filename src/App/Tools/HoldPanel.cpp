/*
 * Adds up the real time of a press, so a paused game does not stop it, and raises one event for a
 * short press or another for a long one.
 */
#include "App/Tools/HoldPanel.h"

#include "Engine/Scene/Time.h"

void HoldPanel::Release() {
    _isHolding = false;
    _timeHolding = 0;
}

void HoldPanel::OnPointerUp(const Ui::Pointer&) {
    // With the default times, a press released after 0.1 seconds is a tap and one released after
    // 0.5 raises nothing.
    const bool wasTap = _isHolding && _timeHolding < _clickedThreashold;
    Release();
    if (wasTap)
        OnClicked.Raise();
}

void HoldPanel::OnFrame() {
    if (_isHolding)
        _timeHolding += Time::RealDelta();
    if (_holdImage) {
        _holdImage->fillAmount = Clamp01(_timeHolding / _timeToHold);
        _holdImage->GetObject().SetActive(_timeHolding > 0);
    }
    if (_timeHolding >= _timeToHold) {
        // Comes before the event, so the pointer's later release finds no press and is not taken
        // for a tap.
        Release();
        OnHolded.Raise();
    }
}
