// Saving what the renderer drew as a PNG, for the scenario runner's --screenshot and for
// looking at test frames. Call it after drawing a frame and before presenting it: once presented,
// a GPU back buffer's contents are undefined.
#pragma once

#include <SDL.h>

#include <string>

#include "runtime/time/LogSink.h"

namespace zembra {

// Reads back the whole current render target and writes it to path. A failure is logged and
// gives false; nothing is left half-written under the name (the PNG goes to a temporary file first).
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, const LogSink& log = {});

}  // namespace zembra
