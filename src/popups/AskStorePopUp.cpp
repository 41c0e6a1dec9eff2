#include "popups/AskStorePopUp.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "popups/PopUpButtons.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

std::shared_ptr<Clip> AskStorePopUp::build(ScreenHost& host) {
    using PopUpButtons::onClick;
    auto popup = ArtLibrary::create("AskStorePopUp");
    popup->name = ScreenNames::ASK_STORE;
    onClick(popup, "closeBtn", [&host] {
        host.runState().sound.play(SoundTable::BUTTON_TAP);
        host.runState().levelData.InGame = true;
        if (auto board = host.gridGame()) board->unPauseGame();
        host.clearAskStorePopUp();
    });
    onClick(popup, "storeBtn", [&host] {
        host.runState().sound.play(SoundTable::BUTTON_TAP);
        if (auto board = host.gridGame()) {
            board->showStore();   // the shell's store over the level takes this popup away
        } else {
            host.clearAskStorePopUp();
        }
    });
    return popup;
}

}  // namespace zembra
