// What the app needs of whatever root object runs on the stage: the game's shell, or the demo
// scene. The runner's `state`, `cells` and `valet` go through here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/GuestLot.h"
#include "lots/LotEditor.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/NavKey.h"

namespace zembra {

class GameRoot {
public:
    virtual ~GameRoot() = default;
    virtual std::shared_ptr<DisplayObject> display() = 0;
    // The game's own part of the state JSON (catalogue, flags, board).
    virtual nlohmann::json state() = 0;
    virtual std::optional<Point> cellCentre(int column, int row) = 0;
    virtual bool startValet(std::string& whyNot) = 0;
    // A desktop key: "mute" (M), "pause" (P, or Space with nothing focused), "colourAid" (C). Does
    // what the matching button or switch would; a key with nothing to act on does nothing. The
    // window and the runner send Tab, the arrows, Enter, Space and Escape through navKey.
    virtual void pressKey(const std::string& key) { (void)key; }
    // The editor's lot that the editor screen shows and the runner's `editor` steps change; null
    // when the root has no editor.
    virtual LotEditor* lotEditor() { return nullptr; }
    // A key of the keyboard's focus (Tab, the arrows, Enter, Space, Escape); true when it was
    // used. Escape unused is the back key's; Space unused pauses as "pause" does.
    virtual bool navKey(NavKey key) {
        (void)key;
        return false;
    }
    // Starts the board on a proven lot from outside the catalogue; false with why.
    virtual bool playGuestLot(GuestLot lot, std::string& why) {
        (void)lot;
        why = "this root plays no lots";
        return false;
    }
};

}  // namespace zembra
