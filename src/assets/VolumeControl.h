// The shared toggle behind every mute button. It is a clip that is never put on screen: its
// child muteClip (frame 1 sound on, frame 2 muted) is the toggle's state, and onMute flips it
// and the sound manager together. The background mute does not move muteClip, so the two may
// disagree while the app is away; buttons draw themselves from the sound manager's muteStatus.
#pragma once

#include <memory>

#include "assets/SoundManager.h"
#include "runtime/display/Clip.h"

namespace zembra {

class VolumeControl : public Clip {
public:
    static constexpr int FRAME_ON = 1;
    static constexpr int FRAME_MUTED = 2;

    // The run's sound manager; it must outlive the control.
    explicit VolumeControl(SoundManager& sound);

    // The event is not used; it is there so the toggle can hang on any button.
    void onMute(Event* event = nullptr);
    void showVolumeControl() { visible = true; }
    void hideVolumeControl() { visible = false; }

    Clip& muteClip() const { return *muteClip_; }

    const char* typeName() const override { return "VolumeControl"; }

private:
    SoundManager& sound_;
    std::shared_ptr<Clip> muteClip_;
};

}  // namespace zembra
