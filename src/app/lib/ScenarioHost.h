// What the scenario runner needs of a running game. The game session implements it; keeping the
// runner on this small surface lets the command language be tested on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/Geometry.h"
#include "runtime/display/NavKey.h"
#include "app/lib/StageFinger.h"

namespace zembra {


class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;
    virtual void advance(double ms) = 0;
    virtual void frames(int n) = 0;
    virtual void pointer(PointerPhase phase, double x, double y) = 0;
    // Stage position of the centre of the named object; throws std::out_of_range with the names
    // that do exist when the path is wrong.
    virtual Point centreOf(const std::string& path) = 0;
    // Stage position of a cell centre of the current board; empty without a board.
    virtual std::optional<Point> cellCentre(int column, int row) = 0;
    virtual void backKey() = 0;
    // A desktop key by its game name (GameRoot::pressKey).
    virtual void pressKey(const std::string& key) = 0;
    // A key of the keyboard's focus (GameRoot::navKey); true when it was used.
    virtual bool navKey(NavKey key) {
        (void)key;
        return false;
    }
    virtual void deactivate() = 0;
    virtual void activate() = 0;
    virtual void invoke(const std::string& reason, const nlohmann::json& argument) = 0;
    virtual void setNetwork(bool up) = 0;
    virtual void setHttpAnswer(const std::string& urlPrefix, int status, const std::string& body) = 0;
    // A push message arrives with this data text (decoded as the push client does: none when it
    // is not JSON).
    virtual void deliverPush(const std::string& dataText) = 0;
    virtual void setVideoReady(bool ready) = 0;
    virtual void setSignIn(bool ok) = 0;
    // The player signs out from the game services' own screens; the client reports it.
    virtual void signOutOfGameServices() = 0;
    // Presses a button of the topmost open alert, by index or by label; false when there is none.
    virtual bool pressAlert(const std::string& button) = 0;
    // Starts the stored-solution replay of the current level; false with a reason when there is none.
    virtual bool startValet(std::string& whyNot) = 0;
    virtual nlohmann::json dump(const std::string& path) = 0;   // whole stage for ""
    virtual nlohmann::json state() = 0;
    virtual std::string logText() = 0;
    // The game asked to end (its quit dialog); the runner stops there.
    virtual bool exitRequested() const { return false; }
    // Reads and proves a lot's code, shown in the state under "code"; false with why when it is
    // refused or cannot be won.
    virtual bool proveCode(const std::string& code, std::string& why) {
        (void)code;
        why = "codes are not read on this host";
        return false;
    }
    // One step of the lot editor (grid N, car|spot COLOUR X Y ANGLE, obstacle TYPE X Y ANGLE,
    // turn X Y, remove X Y, load CODE, prove, save), shown under "editor"; false with why.
    virtual bool editLot(const std::vector<std::string>& args, std::string& why) {
        (void)args;
        why = "no lot editor on this host";
        return false;
    }
    // Text typed on the keyboard, to the field that takes it; false with why when none does.
    virtual bool typeText(const std::string& text, std::string& why) {
        (void)text;
        why = "no keyboard on this host";
        return false;
    }
    // What the clipboard holds from now on, as if copied from outside the game.
    virtual bool setClipboard(const std::string& text, std::string& why) {
        (void)text;
        why = "no clipboard on this host";
        return false;
    }
    // Makes the lot of the day for the host's date, shown under "daily"; false with why.
    virtual bool makeDaily(std::string& why) {
        why = "no lot of the day on this host";
        return false;
    }
    // Starts the board on a lot from outside the catalogue: "code" (the last code proven
    // winnable) or "daily" (the day's lot, made first when it is not yet); false with why.
    virtual bool playLot(const std::string& which, std::string& why) {
        (void)which;
        why = "no lots are played on this host";
        return false;
    }
};

}  // namespace zembra
