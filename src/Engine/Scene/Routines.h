// Keeps the running routines and resumes each when its wait is over. Game code goes through
// Component::Start.
#pragma once

#include "Engine/Scene/Routine.h"

class Component;

class Routines {
public:
    // Runs the routine up to its first wait.
    static RoutineId Start(Component& owner, Routine routine);
    static bool IsRunning(RoutineId id);
    // A routine that stops itself runs on to its next wait.
    static void Stop(RoutineId id);
    static void StopAll(const Component& owner);

    static void ResumeForFrame() { Resume(Wait::Phase::Frame); }
    static void ResumeForEndOfFrame() { Resume(Wait::Phase::EndOfFrame); }
    static void ResumeForPhysicsStep() { Resume(Wait::Phase::PhysicsStep); }

    // Unwinds the routines that have been stopped, while their owners still exist.
    static void DropStopped();

private:
    static void Resume(Wait::Phase phase);
};
