#include "Platform/Memory.h"

#include <SDL.h>

int Memory::GraphicsMb() {
    return SDL_GetSystemRAM() / 4;
}
