// The intro screen: the game's name and the play button. It wires the button when it is added
// and releases it when it is removed. Play goes to the main menu when a main menu is registered,
// else it starts the player's current level, which waits on the loading overlay if the level
// file has not arrived. When the level file could not be loaded, the screen says so and hides play.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace zembra {

class ScreenHost;

class IntroScreen : public Clip {
public:
    explicit IntroScreen(ScreenHost& shell);
    ~IntroScreen() override;

    // The play button's action.
    void onPlay();
    void showLevelFileProblem(const std::string& message);

    Clip& introBtn() const { return *introBtn_; }
    TextField& titleTxt() const { return *titleTxt_; }
    TextField& messageTxt() const { return *messageTxt_; }

    const char* typeName() const override { return "IntroScreen"; }

private:
    void onAdded();
    void release();

    ScreenHost& shell_;
    std::shared_ptr<DisplayObject> bg_;
    std::shared_ptr<Clip> introBtn_;
    std::shared_ptr<TextField> titleTxt_;
    std::shared_ptr<TextField> messageTxt_;
    ListenerId playListener_ = 0;
};

}  // namespace zembra
