/*
 * Shows two saved switches and a sign-in button, with frame 1 of a clip standing for off and frame
 * 2 for on. Arrival attaches the clicks and draws both switches from the run's data; removal or
 * destruction detaches them. The car-number click changes the flag, logs and saves by itself,
 * while the colour aid hands its new value to the saved flags and then redraws.
 */
#include "screens/SettingScreen.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/ColourAid.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNames.h"
#include "screens/SignInHost.h"

namespace zembra {

Setting::Setting(GameContext& context, RunState& run, SavedFlags& saved, SignInHost& signInHost)
    : context_(context), run_(run), saved_(saved), signInHost_(signInHost), levelData(run.levelData) {
    name = ScreenNames::SETTING;
    ArtLibrary::dress("Setting", *this);
    toggleClip_ = as<Clip>("toggleClip");
    clip_ = as<Clip>("clip");
    colourAidClip_ = as<Clip>("colourAidClip");
    loginMc_ = as<Clip>("loginMc");
    // Takes loginMc_, so it must come after the lookup above.
    signIn_ = std::make_unique<SignInToggle>(signInHost, loginMc_, "Setting Screen");
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) release();
    });
}

// release() uses the clips and signIn_, which are still alive while the destructor's body runs.
Setting::~Setting() { release(); }

void Setting::onAdded() {
    if (carListener_ == 0) {
        carListener_ = toggleClip_->addEventListener(EventType::CLICK, [this](Event&) { onCarNumberClick(); });
    }
    showCarNumbers();
    if (aidListener_ == 0) {
        aidListener_ = colourAidClip_->addEventListener(EventType::CLICK, [this](Event&) { onColourAidClick(); });
    }
    showColourAid();
    signIn_->setUp();
    signIn_->wire();
    levelData.currentScreen = "SettingScreen";
}

// Ids go back to 0 so that a later onAdded attaches the clicks again.
void Setting::release() {
    if (carListener_ != 0) toggleClip_->removeEventListener(carListener_);
    if (aidListener_ != 0) colourAidClip_->removeEventListener(aidListener_);
    carListener_ = aidListener_ = 0;
    signIn_->release();
}

void Setting::showCarNumbers() {
    const int frame = levelData.carNumberStatus ? 2 : 1;
    toggleClip_->gotoAndStop(frame);
    clip_->gotoAndStop(frame);
}

void Setting::onCarNumberClick() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    // Flipped before the redraw, the log and the save, since all three are to carry the new value.
    levelData.carNumberStatus = !levelData.carNumberStatus;
    showCarNumbers();
    if (const auto& analytics = context_.services.analytics) {
        analytics->logEvent(levelData.carNumberStatus ? "Add Car Numbers - ON" : "Add Car Numbers - OFF");
    }
    saved_.updateSavedState();
}

void Setting::onColourAidClick() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    // The flag is not changed here: setColourAid must have updated it by the time it returns,
    // because showColourAid reads it back.
    saved_.setColourAid(!run_.flags.colourAidStatus);
    showColourAid();
}

void Setting::showColourAid() {
    const int frame = run_.flags.colourAidStatus ? 2 : 1;
    colourAidClip_->gotoAndStop(frame);
    // The car-and-spot picture shows the shapes too, so the player sees what the switch does.
    clip_->as<Clip>("car/aidClip")->gotoAndStop(frame);
    clip_->as<Clip>("spot/aidClip")->gotoAndStop(frame);
}

}  // namespace zembra
