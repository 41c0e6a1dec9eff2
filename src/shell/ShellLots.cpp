// The shell's side of the lot editor and the code field: their screens, the way between them and
// the board, and the editor's work kept off the frame loop.
#include <memory>

#include "assets/VolumeControl.h"
#include "screens/CodeFieldScreen.h"
#include "screens/LotEditorScreen.h"
#include "screens/MadeLotsScreen.h"
#include "shell/LevelFlow.h"
#include "shell/QVR_Stage.h"
#include "solver/Sliced.h"

namespace zembra {

void QVR_Stage::runLotJob(Job work, std::function<void()> done) {
    if (lotJobRunner) {
        lotJobRunner(std::move(work), std::move(done));
        return;
    }
    // Without a worker the job still waits until the frame that asked for it is over.
    context_.queue.post([work = std::move(work), done = std::move(done)] {
        // The whole job runs in one go within this queued task, and done follows straight after
        // it; done may be empty.
        levelgen::runToEnd(work());
        if (done) done();
    });
}

void QVR_Stage::cancelLotJob() {
    if (lotJobCanceller) lotJobCanceller();
}

// True means the editor is already being shown, so the caller must not lead anywhere else. Guest
// lots of another kind are left alone.
bool QVR_Stage::leavingTest() {
    if (!run_.guest || run_.guest->kind != GuestLot::Kind::Test) return false;
    showLotEditor();
    return true;
}

void QVR_Stage::testLot(const LevelRecord& proven) {
    GuestLot lot;
    lot.kind = GuestLot::Kind::Test;
    // The key is read from the editor now while the record comes from the caller, so the editor's
    // lot must not change between the two.
    lot.key = lotEditor_.code();
    lot.record = proven;
    playGuestLot(std::move(lot));
}

// The board and the backdrop are not registered as cleared with all, so clearAllScreens alone is
// not enough: the board is taken down by its own call, and the backdrop is switched on explicitly.
void QVR_Stage::showLotEditor() {
    levels_->leaveGuestLot();
    setBannerVisible(false);
    clearLevelWinPopUp();
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    setScreenVisible(GAME_BG_SLOT, true);
    showScreen(ScreenNames::LOT_EDITOR);
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

void QVR_Stage::showCodeField() {
    // Read before clearAllScreens takes the editor down; any later it would be false, and going
    // back would always lead to the menu.
    codeFieldFromEditor_ = isScreenShown(ScreenNames::LOT_EDITOR);
    levels_->leaveGuestLot();
    setBannerVisible(false);
    clearAllScreens();
    setScreenVisible(GAME_BG_SLOT, true);
    showScreen(ScreenNames::CODE_FIELD);
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

void QVR_Stage::showCodeFieldOrigin() {
    if (codeFieldFromEditor_) showLotEditor();
    else showGameModeScreen();
}

void QVR_Stage::showMadeLots() {
    setBannerVisible(false);
    clearAllScreens();
    setScreenVisible(GAME_BG_SLOT, true);
    showScreen(ScreenNames::MADE_LOTS);
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

// The screen object is kept for the whole run once built, so the member being set does not mean it
// is on show. This and the two getters below return null unless it is.
std::shared_ptr<MadeLotsScreen> QVR_Stage::madeLotsScreen() const {
    return isScreenShown(ScreenNames::MADE_LOTS) ? madeLotsScreen_ : nullptr;
}

std::shared_ptr<LotEditorScreen> QVR_Stage::lotEditorScreen() const {
    return isScreenShown(ScreenNames::LOT_EDITOR) ? lotEditorScreen_ : nullptr;
}

std::shared_ptr<CodeFieldScreen> QVR_Stage::codeFieldScreen() const {
    return isScreenShown(ScreenNames::CODE_FIELD) ? codeFieldScreen_ : nullptr;
}

}  // namespace zembra
