/*
 * Flips a two-frame child clip and the sound manager's mute together; the child's current frame,
 * not muteStatus, decides which way each press goes.
 */
#include "assets/VolumeControl.h"

#include "assets/SoundManager.h"

namespace zembra {

VolumeControl::VolumeControl() {
    name = "vc";
    muteClip_ = std::make_shared<Clip>(2);
    muteClip_->name = "muteClip";
    addChild(muteClip_);
}

void VolumeControl::onMute(Event*) {
    if (muteClip_->currentFrame() == FRAME_ON) {
        SoundManager::callBack().muteAllMusic();
        muteClip_->gotoAndStop(FRAME_MUTED);
    } else {
        SoundManager::callBack().unMuteAllMusic();
        muteClip_->gotoAndStop(FRAME_ON);
    }
}

}  // namespace zembra
