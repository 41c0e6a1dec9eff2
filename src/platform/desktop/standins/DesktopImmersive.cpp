/*
 * Remembers the requested mode and reports success; the full-screen request does nothing.
 */
#include "platform/desktop/standins/DesktopImmersive.h"

namespace zembra {

bool DesktopImmersive::setImmersive(bool on) {
    immersive_ = on;
    return true;
}

void DesktopImmersive::setInteractiveFullScreen() {}

}  // namespace zembra
