/*
 * Fills in the title and message, then gives both buttons their caption and click action in one
 * loop.
 */
#include "screens/FallbackScreen.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "runtime/display/EventType.h"
#include "runtime/display/TextField.h"

namespace zembra {

FallbackScreen::FallbackScreen(const std::string& slotName, const std::string& title, const std::string& message,
                               Button play, Button back) {
    name = slotName;
    ArtLibrary::dress("FallbackScreen", *this);
    as<TextField>("titleTxt")->text = title;
    as<TextField>("messageTxt")->text = message;
    // The buttons are this constructor's own copies, so their actions can be moved out, and the
    // address tells which one is at hand.
    for (auto* entry : {&play, &back}) {
        const char* button = entry == &play ? "playBtn" : "backBtn";
        auto clip = as<Clip>(button);
        clip->as<TextField>("caption")->text = entry->caption;
        // Hiding the button and skipping the listener keeps an empty function from being called,
        // which would throw.
        if (!entry->action) {
            clip->visible = false;
            continue;
        }
        clip->addEventListener(EventType::CLICK, [action = std::move(entry->action)](Event&) {
            SoundManager::callBack().play(SoundTable::BUTTON_TAP);
            action();
        });
    }
}

}  // namespace zembra
