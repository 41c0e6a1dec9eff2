// The browser's audio has no system library printing errors of its own, so there is nothing to
// silence (the desktop's version quiets ALSA).
#include "platform/sdl/QuietSoundErrors.h"

namespace zembra {

bool quietSoundSystemErrors() { return false; }

}  // namespace zembra
