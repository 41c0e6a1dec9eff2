// The in-game bar over the board: level number, parked count, moves left, the last-move warning
// and the pause button. It is a picture with named parts and no behaviour of its own: the board
// writes its values and wires its button. The accessors fail loudly (the art is code, so a
// missing part is a bug) rather than hand back a null that crashes later.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace zembra {

class HUD : public Clip {
public:
    static constexpr int EFFECT_STILL = 1;
    static constexpr int EFFECT_WARNING = 2;

    HUD();

    Clip& pauseBtn() const { return *pauseBtn_; }
    TextField& levelNumTxt() const { return *levelNumTxt_; }
    TextField& parkedTxt() const { return *parkedTxt_; }
    Clip& moveClip() const { return *moveClip_; }
    TextField& moveTxt() const { return *moveTxt_; }
    Clip& effect() const { return *effect_; }

    const char* typeName() const override { return "HUD"; }

private:
    std::shared_ptr<Clip> pauseBtn_;
    std::shared_ptr<TextField> levelNumTxt_;
    std::shared_ptr<TextField> parkedTxt_;
    std::shared_ptr<Clip> moveClip_;
    std::shared_ptr<TextField> moveTxt_;
    std::shared_ptr<Clip> effect_;
};

}  // namespace zembra
