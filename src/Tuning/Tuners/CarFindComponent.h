// Finds a car's components from any of its objects. Outside a car there are none.
#pragma once

#include "Engine/Scene/Object.h"

namespace CarFindComponent {

// The nearest object at or above this one that has a vehicle controller.
Object* FindCarRoot(const Object& object);

template <class T>
std::vector<T*> FindCarComponents(const Object& object) {
    const Object* car = FindCarRoot(object);
    return car ? car->GetAllInChildren<T>() : std::vector<T*>();
}

template <class T>
T* FindCarComponent(const Object& object) {
    const Object* car = FindCarRoot(object);
    return car ? car->GetInChildren<T>() : nullptr;
}

} // namespace CarFindComponent
