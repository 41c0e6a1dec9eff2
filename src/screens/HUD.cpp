#include "screens/HUD.h"

#include "art/ArtLibrary.h"

namespace zembra {

HUD::HUD() {
    name = "hud";
    ArtLibrary::dress("HUD", *this);
    pauseBtn_ = as<Clip>("pauseBtn");
    levelNumTxt_ = as<TextField>("levelNumTxt");
    parkedTxt_ = as<TextField>("parkedTxt");
    moveClip_ = as<Clip>("moveClip");
    moveTxt_ = as<TextField>("moveClip/moveTxt");
    effect_ = as<Clip>("mc_effect");
}

}  // namespace zembra
