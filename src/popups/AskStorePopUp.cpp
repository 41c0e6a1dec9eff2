/*
 * Builds the popup as a plain clip and wires its two buttons. The handlers keep references to the
 * run and both hosts, so these must outlive the clip, and they look the board up at click time
 * because there may be none.
 */
#include "popups/AskStorePopUp.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "popups/PopUpButtons.h"
#include "screens/LevelHost.h"
#include "screens/PanelHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

std::shared_ptr<Clip> AskStorePopUp::build(RunState& run, PanelHost& panels, LevelHost& levels) {
    using PopUpButtons::onClick;
    auto popup = ArtLibrary::create("AskStorePopUp");
    popup->name = ScreenNames::ASK_STORE;
    onClick(popup, "closeBtn", [&run, &panels, &levels] {
        run.sound.play(SoundTable::BUTTON_TAP);
        run.levelData.InGame = true;
        if (auto board = levels.board()) board->unPauseGame();
        panels.clearScreen(ScreenNames::ASK_STORE);
    });
    onClick(popup, "storeBtn", [&run, &panels, &levels] {
        run.sound.play(SoundTable::BUTTON_TAP);
        if (auto board = levels.board()) {
            board->showStore();   // the shell's store over the level takes this popup away
        } else {
            // Without a board no store opens over the level, so the popup has to clear itself.
            panels.clearScreen(ScreenNames::ASK_STORE);
        }
    });
    return popup;
}

}  // namespace zembra
