// Switches the editor between building the map and driving it.
#pragma once

#include "Core/Event.h"
#include "Map/Elements/ConstructorOnly.h"

namespace ConstructorTester {

class ConstructorTestManager : public SceneService<ConstructorTestManager> {
public:
    struct Setup {
        Ref<Object> spawnTarget;
        std::vector<Ref<Object>> constructorUI; // hidden during a test drive
        Ref<Object> testUI;                     // shown during one
        Template carCameraPrefab;
    };

    explicit ConstructorTestManager(Setup setup) : _setup(std::move(setup)) {}

    // The controls switch at once, and the car follows. A change that is still under way is
    // dropped.
    void SetState(bool value);

    Event<> OnEnable;  // a test drive starts
    Event<> OnDisable; // and stops

private:
    void OnDestroy() override;

    Routine StartTesting();
    static void StopTesting();

    Setup _setup;
    Ref<Object> _cam;
    RoutineId _starting{};
};

} // namespace ConstructorTester
