// The look and the trigger of a checkpoint.
#pragma once

class Object;

namespace Gate {

// The asset key of the checkpoint of generated courses.
inline constexpr const char* KEY = "Checkpoint";

// The object stands on the road; the ring, of this radius, reaches round it. It gets a Checkpoint
// with the animation that goes with it.
void Add(Object& object, float radius);

void Register();

} // namespace Gate
