// Moves the lobby's orbit camera between the whole set and the players' cars.
#pragma once

#include "Vehicle/Cameras/ShowroomCamera.h"
#include "Vurevo/Lobby/LobbyCarSpawner.h"

class CameraLogic final : public Component {
public:
    // `carPoint` is what the camera looks at, from its present distance, outside the showroom view.
    CameraLogic(LobbyCarSpawner& carSpawner, ShowroomCamera& showroomCamera, Object& carPoint)
        : _carSpawner(carSpawner), _showroomCamera(showroomCamera), _carPoint(carPoint) {}

    // On looks at the player's own car.
    void SetShowroom(bool on);
    void NextIndex() { Step(1); }
    void PrevIndex() { Step(-1); }

private:
    void OnCreate() override;
    void OnFrame() override;

    void OnCarsChanged();
    void Step(int by);
    void SelectCurrent();

    Ref<LobbyCarSpawner> _carSpawner;
    Ref<ShowroomCamera> _showroomCamera;
    Ref<Object> _carPoint;
    float _overviewDistance = 0;
    int _currentIndex = 0;
    bool _isShowroom = false;
    Ref<Object> _target;
    Ref<Object> _selectedTransform;
    std::vector<Ref<Object>> _occupied;
};
