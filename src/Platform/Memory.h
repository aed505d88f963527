// How much memory the device has.
#pragma once

namespace Memory {

// OpenGL ES cannot be asked. Phones draw from their main memory, and get a quarter of it here.
int GraphicsMb();

} // namespace Memory
