// The in-game bar over the board: level number, parked count, moves left, the last-move warning,
// the pause button and a sign that the sound is off. It is a picture with named parts and no behaviour of its own: the board's
// values reach it through the shell (show), which also wires its button. The accessors fail loudly (the art is code, so a
// missing part is a bug) rather than hand back a null that crashes later.
#pragma once

#include <memory>

#include "board/BoardHost.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace zembra {

class HUD : public Clip {
public:
    static constexpr int EFFECT_STILL = 1;
    static constexpr int EFFECT_WARNING = 2;

    HUD();

    // Writes the values; the warning restarts at every write while it is due, so it never goes stale.
    void show(const HudValues& values);

    Clip& pauseBtn() const { return *pauseBtn_; }
    TextField& levelNumTxt() const { return *levelNumTxt_; }
    TextField& parkedTxt() const { return *parkedTxt_; }
    Clip& moveClip() const { return *moveClip_; }
    TextField& moveTxt() const { return *moveTxt_; }
    Clip& effect() const { return *effect_; }
    // Frame 2 while the sound is off.
    Clip& muteIcon() const { return *muteIcon_; }
    // Shows whether the sound is off (the shell calls it when the bar comes up and when the
    // player switches the sound).
    void showMute(bool muted);

    const char* typeName() const override { return "HUD"; }

private:
    std::shared_ptr<Clip> pauseBtn_;
    std::shared_ptr<TextField> levelNumTxt_;
    std::shared_ptr<TextField> parkedTxt_;
    std::shared_ptr<Clip> moveClip_;
    std::shared_ptr<TextField> moveTxt_;
    std::shared_ptr<Clip> effect_;
    std::shared_ptr<Clip> muteIcon_;
};

}  // namespace zembra
