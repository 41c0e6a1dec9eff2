/*
 * Switches SDL's text input events on while a field listens, off otherwise.
 */
#include "platform/sdl/SdlTextInput.h"

#include <SDL.h>

namespace zembra {

SdlTextInput::SdlTextInput() { SDL_StopTextInput(); }

void SdlTextInput::begin() { SDL_StartTextInput(); }

void SdlTextInput::end() { SDL_StopTextInput(); }

}  // namespace zembra
