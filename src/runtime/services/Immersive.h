// The full-screen switch: immersive mode hides the system bars; where it is refused the game
// falls back to the display's interactive full-screen mode.
#pragma once

namespace zembra {

class Immersive {
public:
    virtual ~Immersive() = default;
    // Whether the mode was applied.
    virtual bool setImmersive(bool on) = 0;
    virtual void setInteractiveFullScreen() = 0;
};

}  // namespace zembra
