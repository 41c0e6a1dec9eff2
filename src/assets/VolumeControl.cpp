/*
 * Builds the two-frame muteClip and flips it together with the sound manager's music mute; the
 * clip's frame, not the manager's status, decides which way a toggle goes.
 */
#include "assets/VolumeControl.h"

namespace zembra {

VolumeControl::VolumeControl(SoundManager& sound) : sound_(sound) {
    name = "vc";
    muteClip_ = std::make_shared<Clip>(2);
    muteClip_->name = "muteClip";
    addChild(muteClip_);
}

void VolumeControl::onMute(Event*) {
    if (muteClip_->currentFrame() == FRAME_ON) {
        sound_.muteAllMusic();
        muteClip_->gotoAndStop(FRAME_MUTED);
    } else {
        sound_.unMuteAllMusic();
        muteClip_->gotoAndStop(FRAME_ON);
    }
}

}  // namespace zembra
