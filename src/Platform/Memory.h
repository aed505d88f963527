// How much memory the device has.
#pragma once

#include <cstddef>

namespace Memory {

// What this process holds in main memory.
size_t UsedBytes();

// OpenGL ES cannot be asked. Phones draw from their main memory, and get a quarter of it here.
int GraphicsMb();

// Stops the allocator from handing freed memory straight back to the system. A software rasteriser
// takes and frees megabytes every frame, and faulting them in anew can cost more than the drawing.
void KeepFreedPages();

} // namespace Memory
