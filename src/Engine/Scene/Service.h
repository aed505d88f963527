// The two kinds of component that publish themselves through a static `Instance`.
#pragma once

#include "Engine/Scene/Object.h"

// One per scene; the last one created wins.
//
//     class Respawner : public SceneService<Respawner> { ... };
template <class T>
class SceneService : public Component {
public:
    static inline Ref<T> Instance;

protected:
    // OnCreate, once `Instance` is set.
    virtual void OnInstalled() {}

private:
    void OnCreate() final {
        Instance = static_cast<T*>(this);
        OnInstalled();
    }
};

// One per run, on a top-level object of its own. The first one created stays through every scene
// load; a later one destroys its object and is never enabled.
template <class T>
class PersistentService : public Component {
public:
    static inline Ref<T> Instance;

protected:
    // OnCreate, for the one that stays.
    virtual void OnInstalled() {}
    // OnCreate, for one that came too late.
    virtual void OnDuplicate() {}

private:
    void OnCreate() final {
        if (Instance) {
            OnDuplicate();
            GetObject().Destroy();
            return;
        }
        Instance = static_cast<T*>(this);
        GetObject().KeepAcrossScenes();
        OnInstalled();
    }
};
