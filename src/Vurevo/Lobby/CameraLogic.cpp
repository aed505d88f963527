/*
 * Glides the showroom camera by moving a target object of its own. The other methods change just
 * the selection and the distance, and OnFrame eases the target towards what is selected. The index
 * counts within the list of occupied places, not within all places, so it has to be found anew
 * when that list changes.
 */
#include "Vurevo/Lobby/CameraLogic.h"

#include "Engine/Scene/Time.h"

namespace {
constexpr float SHOWROOM_DISTANCE = 15;
constexpr float EASING_RATE = 4;
} // namespace

void CameraLogic::OnCreate() {
    _target = Object::Create("Showroom Target");
    _target->SetPosition(_carPoint->Position());
    _showroomCamera->target = _target;
    // Read before SetShowroom can overwrite it, as this is the distance to return to.
    _overviewDistance = _showroomCamera->distance;
    _selectedTransform = _carPoint;
    _carSpawner->OnCarsChanged.Subscribe(*this, &CameraLogic::OnCarsChanged);
}

void CameraLogic::OnFrame() {
    // At 60 frames a second, 4/60 or about 7% of the remaining way is covered each frame; the
    // clamp stops a frame longer than 0.25 s from overshooting.
    _target->SetPosition(Lerp(_target->Position(), _selectedTransform->Position(),
                              Clamp01(Time::Delta() * EASING_RATE)));
}

// The car in view stays in view while others come and go.
void CameraLogic::OnCarsChanged() {
    _occupied = _carSpawner->GetOccupiedPlaces();
    // With places 0 and 2 taken and 2 in view, the index is 1; once place 1 is taken too, it must
    // become 2.
    const auto shown = std::find(_occupied.begin(), _occupied.end(), _selectedTransform);
    if (shown != _occupied.end())
        _currentIndex = int(shown - _occupied.begin());
    if (_isShowroom)
        SelectCurrent();
}

void CameraLogic::SetShowroom(bool on) {
    _isShowroom = on;
    _showroomCamera->distance = on ? SHOWROOM_DISTANCE : _overviewDistance;
    if (!on) {
        _selectedTransform = _carPoint;
        return;
    }
    const int place = _carSpawner->PlaceIndex();
    // Without a place the search looks for null and falls back to the first car; GetPoint would
    // throw on -1.
    const Object* own = place < 0 ? nullptr : &_carSpawner->GetPoint(place);
    const auto found = std::find(_occupied.begin(), _occupied.end(), own);
    _currentIndex = found == _occupied.end() ? 0 : int(found - _occupied.begin());
    SelectCurrent();
}

void CameraLogic::Step(int by) {
    const int count = int(_occupied.size());
    if (count == 0)
        return;
    // Adding the count keeps a step back from going negative: with 3 cars, (0 - 1 + 3) % 3 is 2.
    _currentIndex = (_currentIndex + by + count) % count;
    SelectCurrent();
}

void CameraLogic::SelectCurrent() {
    if (_occupied.empty())
        return;
    // If the last car in the list was in view and has gone, the one now last is taken.
    _currentIndex = std::min(_currentIndex, int(_occupied.size()) - 1);
    _selectedTransform = _occupied[size_t(_currentIndex)];
}
