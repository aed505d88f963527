// Owns every object and calls the components. The frame loop drives it; game code has no need to.
#pragma once

#include "Engine/Scene/Object.h"

#include <span>

class World {
public:
    static void RunFirstFrames();
    static void RunPhysicsStep() { Run(Component::PHYSICS_STEP, &Component::OnPhysicsStep); }
    static void RunFrame() { Run(Component::FRAME, &Component::OnFrame); }
    static void RunLateFrame() { Run(Component::LATE_FRAME, &Component::OnLateFrame); }

    // These three free memory, so they are never called from within a callback.
    static void DestroyDoomed();
    // Everything but the objects kept across scenes.
    static void DestroyScene();
    static void DestroyEverything();

private:
    friend class Assembly;
    friend class Component;
    friend class Object;

    static Object& Own(std::unique_ptr<Object> object);
    static std::vector<Object*>& Roots();
    static void OpenAssembly();
    static void CloseAssembly();
    static void Introduce(Component& component);
    static void Wake(std::span<Component* const> components);
    static void Enlist(Component& component);
    static void Doom(Component& component);
    static void Doom(Object& object);

    static void Run(Component::Callback list, void (Component::*callback)());
    static void EndDoomedComponents();
    static void FreeDoomed();
};
