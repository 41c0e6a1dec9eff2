/*
 * Moves text to and from SDL's clipboard on the calling thread; done runs before getText returns,
 * with an empty string when there is nothing to read.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace zembra {

void SdlClipboard::setText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlClipboard::getText(std::function<void(const std::string& text)> done) {
    std::string text;
    if (SDL_HasClipboardText()) {
        if (char* raw = SDL_GetClipboardText()) {
            text = raw;
            if (text.size() > MAX_TEXT) text.resize(MAX_TEXT);
            SDL_free(raw);
        }
    }
    if (done) done(text);
}

}  // namespace zembra
