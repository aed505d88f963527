/*
 * Reports memory use and sets limits for the allocator and graphics.
 */
#include "Platform/Memory.h"

#include <SDL.h>

#include <fstream>
#include <malloc.h>
#include <unistd.h>

size_t Memory::UsedBytes() {
    size_t mapped = 0, resident = 0;
    // Both counts are in pages, and stay 0 if the file cannot be read.
    std::ifstream("/proc/self/statm") >> mapped >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

void Memory::KeepFreedPages() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
#endif
}

int Memory::GraphicsMb() {
    return SDL_GetSystemRAM() / 4;
}
