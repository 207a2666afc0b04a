/*
 * Hands clipboard text to and from SDL as C strings.
 */
#include "platform/services/sdl/sdl_clipboard.hpp"

#include <SDL.h>

namespace prism {

bool SdlClipboard::SetText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    // Copied first, since the buffer must go back through SDL_free.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace prism
