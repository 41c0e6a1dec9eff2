#include "platform/sdl/QuietSoundErrors.h"

#include <dlfcn.h>

namespace zembra {

namespace {

// snd_lib_error_handler_t: (file, line, function, err, fmt, ...).
extern "C" void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

bool quietSoundSystemErrors() {
    static const bool found = [] {
        // Kept open for the whole run, so the handler stays in place when SDL opens the
        // library after us and closes it again.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (alsa == nullptr) return false;
        auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set == nullptr) return false;
        set(&dropAlsaError);
        return true;
    }();
    return found;
}

}  // namespace zembra
