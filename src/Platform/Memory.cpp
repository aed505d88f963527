#include "Platform/Memory.h"

#include <SDL.h>

#include <malloc.h>

void Memory::KeepFreedPages() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
#endif
}

int Memory::GraphicsMb() {
    return SDL_GetSystemRAM() / 4;
}
