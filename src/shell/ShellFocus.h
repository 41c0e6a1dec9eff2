// The keyboard's focus over the game: Tab and Shift+Tab step through the controls a pointer
// could press now (Pressables: reading order, or the top panel's own order), the arrow keys move
// to the nearest control that way (along the order where the panel gives one), and Enter or
// Space presses the focused control with a tap at the very point a player would tap it, so a
// press by key is a click in every way. A dialog over everything leaves only its own buttons
// reachable, so it holds the focus while it is open.
//
// The focus starts on the top panel's main action (its declared start control) whenever the
// top panel changes, and falls back there when the focused control goes away or is covered.
// During a level the board is a stop of its own, first in the Tab order and where the focus
// starts: there the arrows, Enter and Escape go to the board's cursor.
//
// The ring shows at the first focus key, which moves nothing, and hides at the next pointer press.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/FocusRing.h"
#include "runtime/display/NavKey.h"
#include "runtime/display/Pressables.h"
#include "shell/ScreenManager.h"

namespace zembra {

class GridMC;
class QVR_Stage;

class ShellFocus {
public:
    using Tap = std::function<void(Point)>;

    ShellFocus(QVR_Stage& shell, Tap tap);
    ~ShellFocus();
    ShellFocus(const ShellFocus&) = delete;
    ShellFocus& operator=(const ShellFocus&) = delete;

    // A focus key. True when it was used; Escape is used only when the board takes it (else it
    // is the back key's), Space only when a control is focused (else it pauses as before).
    bool key(NavKey key);
    // The control Enter would press now; null while the board has the keys or nothing is there.
    std::shared_ptr<DisplayObject> focused();
    // The display path of the focused control from the stage ("root/gameClip/introScreen/introBtn"),
    // or "" when none is focused.
    std::string focusPath();

private:
    // The focus as it stands: the chosen stop while it is still there, else the start.
    std::shared_ptr<DisplayObject> resolve();
    // The stops in Tab order: the board (while it takes keys), then the panel's order or the
    // controls in reading order.
    Pressables::List stops(const ScreenManager::Panel* panel);
    // The board while it takes keys, else the top panel's declared start when it can be pressed
    // now; null otherwise. Cheap: no search of the whole stage.
    std::shared_ptr<DisplayObject> mainAction(const ScreenManager::Panel* panel, const std::shared_ptr<DisplayObject>& top);
    std::shared_ptr<DisplayObject> startOf(const ScreenManager::Panel* panel, const std::shared_ptr<DisplayObject>& top);
    // The board while it can take keys: a level in play, not paused, nothing drawn over it.
    std::shared_ptr<GridMC> boardWithKeys();
    bool outsideDialog(const DisplayObject& control);
    bool inOrder(const ScreenManager::Panel* panel, const DisplayObject& control) const;
    void moveTo(std::shared_ptr<DisplayObject> stop, const ScreenManager::Panel* panel);
    bool press(DisplayObject& control, const ScreenManager::Panel* panel);
    bool boardKey(GridMC& board, NavKey key);
    void showRing();

    QVR_Stage& shell_;
    Tap tap_;
    std::weak_ptr<DisplayObject> chosen_;
    std::weak_ptr<DisplayObject> lastTop_;
    bool hadTop_ = false;
    // The focus is where it started by itself, not where the player moved it.
    bool autoStart_ = true;
    std::shared_ptr<FocusRing> ring_;
    std::weak_ptr<DisplayObject> ringStage_;
    ListenerId pointerListener_ = 0;
    bool pressing_ = false;
};

}  // namespace zembra
