// The intro screen: the game's name, the play button and the sign-in toggle. When it is added it
// wires play, sets the toggle from the sign-in (signing out a player who is offline), asks for
// the offline achievements to be sent and wires the toggle; it releases both when it is removed.
// Play goes to the main menu. When the level file could not be loaded, the screen says so and
// hides play and the toggle.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "screens/SignInToggle.h"

namespace zembra {

struct GameContext;
class LevelHost;
class PanelHost;
struct RunState;
class ScreenNavigator;
class SignInHost;

class IntroScreen : public Clip {
public:
    IntroScreen(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels,
                ScreenNavigator& navigator, SignInHost& signInHost);
    ~IntroScreen() override;

    // The play button's action.
    void onPlay();
    void showLevelFileProblem(const std::string& message);

    Clip& introBtn() const { return *introBtn_; }
    TextField& titleTxt() const { return *titleTxt_; }
    TextField& messageTxt() const { return *messageTxt_; }
    Clip& loginMc() const { return *loginMc_; }
    // The toggle's action and its frame from the sign-in, for the achievements' reports.
    void onSignIn() { signIn_->onSignIn(); }
    void showSignIn() { signIn_->showSignIn(); }

    const char* typeName() const override { return "IntroScreen"; }

private:
    void onAdded();
    void release();

    GameContext& context_;
    RunState& run_;
    PanelHost& panels_;
    LevelHost& levels_;
    ScreenNavigator& navigator_;
    SignInHost& signInHost_;
    std::shared_ptr<DisplayObject> bg_;
    std::shared_ptr<Clip> introBtn_;
    std::shared_ptr<TextField> titleTxt_;
    std::shared_ptr<TextField> messageTxt_;
    std::shared_ptr<Clip> loginMc_;
    std::unique_ptr<SignInToggle> signIn_;
    ListenerId playListener_ = 0;
};

}  // namespace zembra
