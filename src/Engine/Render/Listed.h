// A component that the renderer finds without searching the scene.
#pragma once

#include "Engine/Scene/Object.h"

template <class T>
class Listed : public Component {
public:
    // The live ones, in the order they were enabled.
    static const std::vector<T*>& All() { return _all; }

protected:
    void OnEnabled() override { _all.push_back(static_cast<T*>(this)); }
    void OnDisabled() override { std::erase(_all, static_cast<T*>(this)); }

private:
    static inline std::vector<T*> _all;
};
