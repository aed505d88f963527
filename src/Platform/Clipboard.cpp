/*
 * Uses SDL's clipboard while its video subsystem runs, otherwise a string in this process.
 */
#include "Platform/Clipboard.h"

#include <SDL.h>

namespace Clipboard {
namespace {

std::string withoutDesktop;

} // namespace

std::string Get() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return withoutDesktop;
    // SDL allocates this copy, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Set(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(text.c_str());
    else
        withoutDesktop = text;
}

} // namespace Clipboard
