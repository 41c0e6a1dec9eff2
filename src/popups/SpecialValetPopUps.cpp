#include "popups/SpecialValetPopUps.h"

#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/GridMC.h"
#include "board/RunFlags.h"
#include "popups/PopUpButtons.h"
#include "runtime/display/EventType.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

void logEvent(ScreenHost& host, const std::string& name) {
    if (const auto& analytics = host.context().services.analytics) analytics->logEvent(name);
}

}  // namespace

int SpecialValetPopUps::tipLevel(int tip) {
    return tip == 1 ? GridMC::SPECIAL_VALET_1_LEVEL : GridMC::SPECIAL_VALET_2_LEVEL;
}

std::shared_ptr<Clip> SpecialValetPopUps::buildBegin(ScreenHost& host, int tip) {
    using PopUpButtons::onClick;
    const bool first = tip == 1;
    const std::string n = first ? "1" : "2";
    auto popup = ArtLibrary::create(first ? "SpecialValet1BeginPopUp" : "SpecialValet2BeginPopUp");
    popup->name = first ? ScreenNames::SPECIAL_VALET_1 : ScreenNames::SPECIAL_VALET_2;
    // The tip counts as started once it is on screen (the shell sets its flags at that moment).
    const auto started = std::make_shared<bool>(false);
    popup->addEventListener(EventType::ADDED_TO_STAGE, [&host, started, n, popup = popup.get()](Event& e) {
        if (e.target() != popup || *started) return;
        *started = true;
        logEvent(host, "Valet Tip-" + n + " Start");
    });
    onClick(popup, "closeBtn", [&host, first, n, tip] {
        host.runState().sound.play(SoundTable::BUTTON_TAP);
        (first ? host.runState().flags.specialValet1 : host.runState().flags.specialValet2) = false;
        logEvent(host, "Valet Tip-" + n + " Closed");
        // The level start the shell held back while the tip was up.
        logEvent(host, "Start Level " + std::to_string(tipLevel(tip)));
        if (first) {
            host.clearSpecialValet1BeginPopUp();
        } else {
            host.clearSpecialValet2BeginPopUp();
        }
    });
    onClick(popup, "valetClip", [&host, first, n] {
        host.runState().sound.play(SoundTable::BUTTON_TAP);
        logEvent(host, "Free valet-" + n + " used");
        if (auto board = host.gridGame()) {
            board->handleSpecialValet();   // takes the tip away and starts the free replay
        } else if (first) {
            host.clearSpecialValet1BeginPopUp();
        } else {
            host.clearSpecialValet2BeginPopUp();
        }
    });
    return popup;
}

std::shared_ptr<Clip> SpecialValetPopUps::buildEnd(ScreenHost& host) {
    auto popup = ArtLibrary::create("SpecialValetEndPopUp");
    popup->name = ScreenNames::SPECIAL_VALET_END;
    PopUpButtons::onClick(popup, "ok_btn", [&host] {
        host.runState().sound.play(SoundTable::BUTTON_TAP);
        host.runState().flags.specialValet1 = host.runState().flags.specialValet2 = false;
        host.clearSpecialValetEndPopUp();
    });
    return popup;
}

}  // namespace zembra
