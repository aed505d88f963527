// A car's looks arrive after the car itself: the loader, and what ties the model's steering wheel
// to the car it ends up in.
#pragma once

#include "Engine/Scene/Object.h"

class LoadModel : public Component {
public:
    // The template becomes a child of this object, from the first frame on.
    explicit LoadModel(std::string prefab, bool async = true)
        : _prefab(std::move(prefab)), _async(async) {}

    // Null until it has loaded.
    Object* CurrentInstance() const { return _currentInstance.Get(); }
    // Loads it now, for a car that is seen from the moment it exists.
    void LoadNow();
    // Destroys the model, or calls off its loading.
    void Release();

private:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDestroy() override { Release(); }
    Routine Load();

    std::string _prefab;
    bool _async;
    bool _loading = false;
    Ref<Object> _currentInstance;
    RoutineId _operation{};
};

class SteerPivot : public Component {
private:
    void OnFirstFrame() override;
};
