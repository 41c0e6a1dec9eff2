/*
 * Builds the valet popups as plain clips whose behaviour sits entirely in listeners. The lambdas
 * hold references to the context, run and hosts, so those must outlive the popup. A begin popup
 * logs its start on reaching the stage, then ends by one of two clicks: closing clears its flag
 * and panel here, while taking the valet hands over to the board if there is one.
 */
#include "popups/SpecialValetPopUps.h"

#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/RunFlags.h"
#include "board/RunState.h"
#include "popups/PopUpButtons.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/LevelHost.h"
#include "screens/PanelHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

void logEvent(GameContext& context, const std::string& name) {
    if (const auto& analytics = context.services.analytics) analytics->logEvent(name);
}

// The tip goes and its flag with it.
void closeTip(RunState& run, PanelHost& panels, bool first) {
    (first ? run.flags.specialValet1 : run.flags.specialValet2) = false;
    panels.clearScreen(first ? ScreenNames::SPECIAL_VALET_1 : ScreenNames::SPECIAL_VALET_2);
}

}  // namespace

// Any value other than 1 counts as the second tip, the same rule buildBegin uses.
int SpecialValetPopUps::tipLevel(int tip) {
    return tip == 1 ? BoardControls::SPECIAL_VALET_1_LEVEL : BoardControls::SPECIAL_VALET_2_LEVEL;
}

// The tip number picks the art, the screen name, the flag and the log text together. Tip 2, for
// example, uses SpecialValet2BeginPopUp, clears specialValet2 and logs "Valet Tip-2 Start".
std::shared_ptr<Clip> SpecialValetPopUps::buildBegin(GameContext& context, RunState& run, PanelHost& panels,
        LevelHost& levels, int tip) {
    using PopUpButtons::onClick;
    const bool first = tip == 1;
    const std::string n = first ? "1" : "2";
    auto popup = ArtLibrary::create(first ? "SpecialValet1BeginPopUp" : "SpecialValet2BeginPopUp");
    popup->name = first ? ScreenNames::SPECIAL_VALET_1 : ScreenNames::SPECIAL_VALET_2;
    // The tip counts as started once it is on screen (the shell sets its flags at that moment).
    const auto started = std::make_shared<bool>(false);
    // The popup is captured as a raw pointer because it owns this listener; a shared pointer would
    // make it keep itself alive. The shared flag outlives this function and limits the start event
    // to one, even if the popup is added again.
    popup->addEventListener(EventType::ADDED_TO_STAGE, [&context, started, n, popup = popup.get()](Event& e) {
        if (e.target() != popup || *started) return;
        *started = true;
        logEvent(context, "Valet Tip-" + n + " Start");
    });
    onClick(popup, "closeBtn", [&context, &run, &panels, first, n, tip] {
        run.sound.play(SoundTable::BUTTON_TAP);
        (first ? run.flags.specialValet1 : run.flags.specialValet2) = false;
        logEvent(context, "Valet Tip-" + n + " Closed");
        // The level start the shell held back while the tip was up.
        logEvent(context, "Start Level " + std::to_string(tipLevel(tip)));
        closeTip(run, panels, first);
    });
    onClick(popup, "valetClip", [&context, &run, &panels, &levels, first, n] {
        run.sound.play(SoundTable::BUTTON_TAP);
        logEvent(context, "Free valet-" + n + " used");
        if (auto board = levels.board()) {
            board->handleSpecialValet();   // takes the tip away and starts the free replay
        } else {
            // With no board there is no replay to start, so the tip is just taken down, and no
            // level start is logged on this path.
            closeTip(run, panels, first);
        }
    });
    return popup;
}

// One end popup serves both tips and is not told which one ran, so its button clears both flags.
std::shared_ptr<Clip> SpecialValetPopUps::buildEnd(RunState& run, PanelHost& panels) {
    auto popup = ArtLibrary::create("SpecialValetEndPopUp");
    popup->name = ScreenNames::SPECIAL_VALET_END;
    PopUpButtons::onClick(popup, "ok_btn", [&run, &panels] {
        run.sound.play(SoundTable::BUTTON_TAP);
        run.flags.specialValet1 = run.flags.specialValet2 = false;
        panels.clearScreen(ScreenNames::SPECIAL_VALET_END);
    });
    return popup;
}

}  // namespace zembra
