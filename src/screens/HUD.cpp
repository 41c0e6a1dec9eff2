/*
 * Looks up the bar's named parts once, when it is built, and later only writes values into them.
 */
#include "screens/HUD.h"

#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "runtime/display/EventType.h"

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
    muteIcon_ = as<Clip>("muteIcon");
}

void HUD::showMute(bool muted) { muteIcon_->gotoAndStop(muted ? 2 : 1); }

void HUD::show(const HudValues& values) {
    // Back to still on every write, so a warning that is no longer due disappears and one still
    // due plays from its start.
    effect_->gotoAndStop(EFFECT_STILL);
    levelNumTxt_->text = std::to_string(values.levelNum);
    // With 3 of 8 cars parked this reads "3/8".
    parkedTxt_->text = std::to_string(values.parked) + "/" + std::to_string(values.totalCars);
    if (values.lastMoveWarning) effect_->gotoAndPlay(EFFECT_WARNING);
    moveTxt_->text = std::to_string(values.moves);
}

}  // namespace zembra
