// The full-screen switch on the desktop. A window has no system bars to hide, so immersive mode
// is simply granted (the game then needs no fallback), and the interactive full-screen request
// is noted and left alone: the window's size is the player's choice.
#pragma once

#include "runtime/services/Immersive.h"

namespace zembra {

class DesktopImmersive : public Immersive {
public:
    bool setImmersive(bool on) override;
    void setInteractiveFullScreen() override;

    bool isImmersive() const { return immersive_; }

private:
    bool immersive_ = false;
};

}  // namespace zembra
