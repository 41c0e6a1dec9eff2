// The settings screen (class Setting): the car-number switch with its picture, the colour aid's
// switch and the sign-in toggle, over the menu backdrop. Built anew each time it is shown; it
// wires its switches, draws them from the saved values and marks itself the current menu screen
// when it is added. Each switch saves at once; boards built afterwards read the new values.
#pragma once

#include <memory>

#include "board/LevelData.h"
#include "runtime/display/Clip.h"
#include "screens/SignInToggle.h"

namespace zembra {

struct GameContext;
struct RunState;
class SavedFlags;
class SignInHost;

class Setting : public Clip {
public:
    Setting(GameContext& context, RunState& run, SavedFlags& saved, SignInHost& signInHost);
    ~Setting() override;

    void onCarNumberClick();
    void onColourAidClick();
    void onSignIn() { signIn_->onSignIn(); }
    void showSignIn() { signIn_->showSignIn(); }

    Clip& toggleClip() const { return *toggleClip_; }
    Clip& picture() const { return *clip_; }
    Clip& colourAidClip() const { return *colourAidClip_; }
    Clip& loginMc() const { return *loginMc_; }

    const char* typeName() const override { return "Setting"; }

private:
    void onAdded();
    void release();
    void showCarNumbers();
    void showColourAid();

    GameContext& context_;
    RunState& run_;
    SavedFlags& saved_;
    SignInHost& signInHost_;
    LevelData& levelData;   // the run's, through the host
    std::shared_ptr<Clip> toggleClip_;
    std::shared_ptr<Clip> clip_;
    std::shared_ptr<Clip> colourAidClip_;
    std::shared_ptr<Clip> loginMc_;
    std::unique_ptr<SignInToggle> signIn_;
    ListenerId carListener_ = 0;
    ListenerId aidListener_ = 0;
};

}  // namespace zembra
