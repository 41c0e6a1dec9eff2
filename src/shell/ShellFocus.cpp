#include "shell/ShellFocus.h"

#include <algorithm>

#include "board/BoardKey.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "shell/QVR_Stage.h"

namespace zembra {

namespace {

// The first visible descendant of that name (the object itself included).
std::shared_ptr<DisplayObject> findNamed(const std::shared_ptr<DisplayObject>& object, const std::string& name) {
    if (!object || !object->visible) return nullptr;
    if (object->name == name) return object;
    if (const auto* container = dynamic_cast<const Container*>(object.get())) {
        for (const auto& child : container->children()) {
            if (auto found = findNamed(child, name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

ShellFocus::ShellFocus(QVR_Stage& shell, Tap tap) : shell_(shell), tap_(std::move(tap)) {}

ShellFocus::~ShellFocus() {
    if (const auto stage = ringStage_.lock()) {
        if (pointerListener_ != 0) stage->removeEventListener(pointerListener_);
    }
    if (ring_) ring_->removeFromParent();
}

std::shared_ptr<GridMC> ShellFocus::boardWithKeys() {
    const auto board = shell_.gridGame();
    Stage* stage = shell_.stage();
    if (!board || !stage || board->stage() != stage || !board->visible) return nullptr;
    if (!shell_.levelData.InGame || shell_.levelData.pauseGameStatus || shell_.screens().isDialogOpen()) return nullptr;
    // A popup over the board (the win, the pause menu, a dialog) keeps the keys from it.
    if (!Pressables::pressPoint(*stage, *board)) return nullptr;
    return board;
}

bool ShellFocus::outsideDialog(const DisplayObject& control) {
    // A dialog drawn by the platform is the only thing reachable while it is open; one the
    // platform keeps elsewhere (headless) leaves nothing to focus.
    return !shell_.screens().isDialogOpen() || !shell_.contains(&control);
}

bool ShellFocus::inOrder(const ScreenManager::Panel* panel, const DisplayObject& control) const {
    if (!panel || !panel->focus.order) return false;
    const auto order = panel->focus.order();
    return std::any_of(order.begin(), order.end(), [&control](const auto& c) { return c.get() == &control; });
}

Pressables::List ShellFocus::stops(const ScreenManager::Panel* panel) {
    Pressables::List list;
    Stage* stage = shell_.stage();
    if (!stage) return list;
    if (auto board = boardWithKeys()) list.push_back(board);
    Pressables::List reach = Pressables::onStage(*stage);
    std::erase_if(reach, [this](const auto& c) { return !outsideDialog(*c); });
    if (shell_.screens().isDialogOpen()) return reach;
    if (panel && panel->focus.order) {
        Pressables::List ordered = panel->focus.order();
        // Covered (the achievements view over the map): its order does not hold.
        const bool anyReached = std::any_of(ordered.begin(), ordered.end(), [&reach](const auto& c) {
            return std::find(reach.begin(), reach.end(), c) != reach.end();
        });
        if (anyReached) {
            for (auto& c : ordered) list.push_back(c);
            for (auto& c : reach) {
                if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) list.push_back(c);
            }
            return list;
        }
    }
    for (auto& c : reach) list.push_back(c);
    return list;
}

std::shared_ptr<DisplayObject> ShellFocus::startOf(const ScreenManager::Panel* panel,
                                                   const std::shared_ptr<DisplayObject>& top) {
    if (auto board = boardWithKeys()) return board;
    Stage* stage = shell_.stage();
    if (!stage) return nullptr;
    const auto list = stops(panel);
    if (panel && panel->focus.start && top && !shell_.screens().isDialogOpen()) {
        const auto named = findNamed(top, panel->focus.start());
        if (named && std::find(list.begin(), list.end(), named) != list.end()) return named;
        // A start that names a group (the store's list of offers): its first control.
        if (const auto* group = dynamic_cast<const Container*>(named.get())) {
            for (const auto& c : list) {
                if (group->contains(c)) return c;
            }
        }
    }
    return list.empty() ? nullptr : list.front();
}

std::shared_ptr<DisplayObject> ShellFocus::resolve() {
    Stage* stage = shell_.stage();
    if (!stage) return nullptr;
    std::shared_ptr<DisplayObject> top;
    const ScreenManager::Panel* panel = shell_.screens().topPanel(&top);
    // A new top panel starts the focus afresh on its main action.
    if (top != lastTop_.lock() || (!top && hadTop_)) {
        chosen_.reset();
        lastTop_ = top;
        hadTop_ = top != nullptr;
    }
    if (auto chosen = chosen_.lock()) {
        const bool isBoard = chosen == shell_.gridGame();
        const bool there = isBoard ? boardWithKeys() != nullptr
                                   : outsideDialog(*chosen) && (Pressables::pressPoint(*stage, *chosen) || inOrder(panel, *chosen));
        if (there) {
            // A start taken for want of the main action (a popup still sliding in, the board not
            // yet in play) gives way to it once it is there.
            if (autoStart_ && !isBoard) {
                if (auto main = mainAction(panel, top); main && main != chosen) chosen_ = chosen = main;
            }
            return chosen;
        }
        chosen_.reset();
    }
    auto start = startOf(panel, top);
    chosen_ = start;
    autoStart_ = true;
    return start;
}

std::shared_ptr<DisplayObject> ShellFocus::mainAction(const ScreenManager::Panel* panel,
                                                      const std::shared_ptr<DisplayObject>& top) {
    if (auto board = boardWithKeys()) return board;
    Stage* stage = shell_.stage();
    if (!stage || !panel || !panel->focus.start || !top || shell_.screens().isDialogOpen()) return nullptr;
    auto named = findNamed(top, panel->focus.start());
    if (!named || !Pressables::isControl(*named) || !Pressables::pressPoint(*stage, *named)) return nullptr;
    return named;
}

std::shared_ptr<DisplayObject> ShellFocus::focused() {
    auto stop = resolve();
    if (stop && stop == shell_.gridGame()) return nullptr;
    return stop;
}

std::string ShellFocus::focusPath() {
    const auto control = focused();
    if (!control) return "";
    std::string path;
    for (const DisplayObject* o = control.get(); o && o != shell_.stage(); o = o->parent()) {
        path = path.empty() ? o->name : o->name + "/" + path;
    }
    return path;
}

void ShellFocus::moveTo(std::shared_ptr<DisplayObject> stop, const ScreenManager::Panel* panel) {
    if (!stop) return;
    if (panel && panel->focus.reveal && stop != shell_.gridGame()) panel->focus.reveal(*stop);
    chosen_ = stop;
    autoStart_ = false;
}

bool ShellFocus::press(DisplayObject& control, const ScreenManager::Panel* panel) {
    Stage* stage = shell_.stage();
    if (!stage || !tap_) return false;
    if (panel && panel->focus.reveal && !Pressables::pressPoint(*stage, control)) panel->focus.reveal(control);
    const auto at = Pressables::pressPoint(*stage, control);
    if (!at) return false;
    pressing_ = true;
    tap_(*at);
    pressing_ = false;
    return true;
}

bool ShellFocus::boardKey(GridMC& board, NavKey key) {
    switch (key) {
        case NavKey::Up: return board.keyboardKey(BoardKey::Up);
        case NavKey::Down: return board.keyboardKey(BoardKey::Down);
        case NavKey::Left: return board.keyboardKey(BoardKey::Left);
        case NavKey::Right: return board.keyboardKey(BoardKey::Right);
        case NavKey::Enter: return board.keyboardKey(BoardKey::Enter);
        case NavKey::Escape: return board.keyboardKey(BoardKey::Escape);
        default: return false;
    }
}

void ShellFocus::showRing() {
    Stage* stage = shell_.stage();
    if (!stage) return;
    if (!ring_) ring_ = std::make_shared<FocusRing>([this] { return focused(); });
    if (ring_->parent() != stage) {
        if (const auto old = ringStage_.lock(); old && pointerListener_ != 0) old->removeEventListener(pointerListener_);
        stage->addChild(ring_);
        ringStage_ = stage->weak_from_this();
        // A press of the pointer hands the game back to it: the ring hides until the next key.
        pointerListener_ = stage->addEventListener(EventType::POINTER_DOWN, [this](Event&) {
            if (!pressing_ && ring_) ring_->setShown(false);
        });
    }
    ring_->setShown(true);
    const auto control = focused();
    ring_->ring(control.get());
}

bool ShellFocus::key(NavKey key) {
    Stage* stage = shell_.stage();
    if (!stage) return false;
    std::shared_ptr<DisplayObject> top;
    const ScreenManager::Panel* panel = shell_.screens().topPanel(&top);
    const auto current = resolve();
    const auto board = shell_.gridGame();
    const bool onBoardNow = current && current == board;
    // Escape is the back key's unless the board takes it; it never shows the ring.
    if (key == NavKey::Escape) return onBoardNow && boardKey(*board, key);
    // The first key that moves the focus, while the ring is hidden, only shows where the focus is:
    // a player pressing Tab first sees the main action ringed rather than skipping past it.
    const bool moves = key == NavKey::Tab || key == NavKey::BackTab ||
                       (!onBoardNow && (key == NavKey::Up || key == NavKey::Down || key == NavKey::Left || key == NavKey::Right));
    if (moves && current && !onBoardNow && !(ring_ && ring_->shown())) {
        showRing();
        return true;
    }
    bool used = false;
    switch (key) {
        case NavKey::Tab:
        case NavKey::BackTab:
            moveTo(Pressables::stepFrom(stops(panel), current.get(), key == NavKey::Tab ? 1 : -1), panel);
            used = true;
            break;
        case NavKey::Up:
        case NavKey::Down:
        case NavKey::Left:
        case NavKey::Right:
            if (onBoardNow) {
                used = boardKey(*board, key);
            } else if (current && panel && panel->focus.order && inOrder(panel, *current)) {
                // Along the panel's own order: up and right lead on, down and left back.
                const int delta = key == NavKey::Up || key == NavKey::Right ? 1 : -1;
                auto ordered = panel->focus.order();
                auto next = Pressables::stepFrom(ordered, current.get(), delta);
                // Along, not around: the ends stay put.
                const auto at = std::find(ordered.begin(), ordered.end(), current);
                const bool atEnd = (delta > 0 && at + 1 == ordered.end()) || (delta < 0 && at == ordered.begin());
                if (!atEnd) moveTo(next, panel);
                used = true;
            } else if (current) {
                Pressables::List list = stops(panel);
                list.erase(std::remove(list.begin(), list.end(), board), list.end());
                if (auto next = Pressables::toward(list, *current, key)) moveTo(next, panel);
                used = true;
            }
            break;
        case NavKey::Enter:
        case NavKey::Space:
            if (onBoardNow) {
                used = key == NavKey::Enter && boardKey(*board, key);
            } else if (current) {
                showRing();
                return press(*current, panel);
            }
            break;
        case NavKey::Escape: break;
    }
    if (used || key == NavKey::Tab || key == NavKey::BackTab) showRing();
    return used;
}

}  // namespace zembra
