#include "screens/LoadingScreen.h"

#include "art/ArtLibrary.h"
#include "screens/ScreenNames.h"

namespace zembra {

LoadingScreen::LoadingScreen() {
    name = ScreenNames::LOADING;
    ArtLibrary::dress("LoadingScreen", *this);
    spinner_ = as<Clip>("spinner");
    messageTxt_ = as<TextField>("messageTxt");
    messageTxt_->text = LOADING_TEXT;
    // A clip only turns while it is on the stage, so it can start playing at once.
    spinner_->play();
}

void LoadingScreen::showProblem(const std::string& message) {
    showsProblem_ = true;
    spinner_->stop();
    spinner_->visible = false;
    messageTxt_->text = message;
}

}  // namespace zembra
