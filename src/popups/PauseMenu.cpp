#include "popups/PauseMenu.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "popups/PopUpButtons.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

std::shared_ptr<Clip> PauseMenu::build(ScreenHost& host) {
    using PopUpButtons::onClick;
    auto menu = ArtLibrary::create("PauseMenu");
    menu->name = ScreenNames::PAUSE_MENU;
    onClick(menu, "resumeBtn", [&host] {
        SoundManager::callBack().play(SoundTable::BUTTON_TAP);
        host.clearPauseMenu();
        if (auto board = host.gridGame()) board->unPauseGame();
    });
    onClick(menu, "replayBtn", [&host] {
        SoundManager::callBack().play(SoundTable::BUTTON_TAP);
        host.clearPauseMenu();
        if (auto board = host.gridGame()) {
            board->unPauseGame();
            board->resetGame();
        }
    });
    return menu;
}

}  // namespace zembra
