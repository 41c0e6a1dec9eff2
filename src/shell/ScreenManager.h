// The one stack of panels: every screen, bar, popup and overlay registers here once, as a
// panel with a name, the layer it goes into, a builder, what the back key does while it is the
// panel the key reaches, and whether "clear all screens" removes it. The shell's dialogs are
// panels too, above every other: while one is open the back key answers it ("No") and opens
// nothing. show builds a panel's object if it holds none and adds it on top of its layer; clear
// removes it and forgets it, so the next show builds a fresh one. A show of a name nobody
// registered is logged and changes nothing.
//
// Which panel the back key reaches: an open dialog first; else, of the panels that hold an
// object, the one of the lowest back rank. It acts by its rule only while its object is in its
// layer; held but out of it (a board under the store), it keeps the key and nothing happens.
// Panels of rank 0 never take the key (the help pages, the bars, the popups over a level).
//
// An object that is cleared (or any object handed to retire) leaves the tree at once but is let
// go only at the start of the next frame: the callback that cleared it may be its own, and no
// object has to keep itself alive through it.
//
// A panel of the game layer fades in as it enters the layer; it takes input from its first frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/GameContext.h"
#include "runtime/display/Container.h"
#include "screens/PanelHost.h"
#include "shell/BackRule.h"
#include "shell/PanelFade.h"

namespace zembra {

class ScreenManager : public PanelHost {
public:
    enum class Layer {
        BACKDROP,   // the root, just below the game layer (the splash, the menu backdrop)
        GAME,       // the game layer: screens, bars, popups, board
        OVERLAY,    // the root, on top of everything (flash, loading)
    };
    using Builder = std::function<std::shared_ptr<DisplayObject>()>;

    // What the keyboard's focus does while a panel is the top one: the control it starts on (by
    // name, or a group's name for the group's first control; none: the first in reading order), and for a panel whose controls do not read in rows
    // (the map's road) their order, which may list controls out of view, and how one is brought
    // into view before it takes the focus.
    struct Focus {
        std::function<std::string()> start;
        std::function<std::vector<std::shared_ptr<DisplayObject>>()> order;
        std::function<void(DisplayObject&)> reveal;
    };

    // A panel's declaration.
    struct Panel {
        Layer layer = Layer::GAME;
        Builder build;
        // 0: the back key never stops here; otherwise the lower, the earlier it is asked.
        int backRank = 0;
        BackRule back;
        // Whether clearAll removes it, and what its clearing by clearAll also does after.
        bool clearedWithAll = false;
        std::function<void()> afterClearAll;
        // A panel whose object another part owns (the board): what it holds now. Such a panel
        // is never built, shown or cleared here; it only takes the back key.
        std::function<std::shared_ptr<DisplayObject>()> held;
        Focus focus;
    };

    ScreenManager(GameContext& context, Container& root, Container& gameLayer);
    ~ScreenManager() override;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Declares a panel; a name declared again takes the new declaration, and an object already
    // held stays until it is cleared.
    void registerPanel(const std::string& name, Panel panel);
    // Replaces only a panel's layer and builder, keeping its rules (a new panel has none).
    void registerScreen(const std::string& slotName, Layer layer, Builder builder);
    bool hasScreen(const std::string& slotName) const override;
    // The object, built and added on top of its layer if need be; null for an unknown slot.
    std::shared_ptr<DisplayObject> showScreen(const std::string& slotName) override;
    void clearScreen(const std::string& slotName) override;
    // The object the slot holds, shown or not; null when it holds none.
    std::shared_ptr<DisplayObject> screen(const std::string& slotName) const;
    // Whether the slot holds an object that is in its layer.
    bool isScreenShown(const std::string& slotName) const override;
    // The names of the slots whose object is in its layer, sorted.
    std::vector<std::string> shownScreens() const;
    // Every registered slot, sorted (panels another part owns, such as the board, are left out
    // here and in shownScreens).
    std::vector<std::string> registeredScreens() const;
    void setScreenVisible(const std::string& slotName, bool shown) override;
    // Clears every panel declared cleared-with-all, in the order they were first declared.
    void clearAll();

    // The top panel of the game layer: the registered panel whose object is its topmost visible
    // child; null (and `object` left null) when none is.
    const Panel* topPanel(std::shared_ptr<DisplayObject>* object = nullptr) const;

    // ---- The back key and the dialogs ----
    // The back key: the panel it reaches acts by its rule. Returns that panel's name ("" when
    // none took it; "dialog" when a dialog answered).
    std::string backKey();
    // The name of the panel the back key would reach now ("" for none).
    std::string backPanel() const;
    // Opens a dialog through the platform's alerts, counted as open until it answers. False
    // (and nothing opens) where the platform has no alerts.
    bool openDialog(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                    std::function<void(int button)> onClose);
    // The yes-or-no question of an ASK rule; refused while a dialog is open.
    bool ask(const BackRule& rule);
    bool isDialogOpen() const { return *openDialogs_ > 0; }

    // Takes the object out of the tree now and lets it go at the start of the next frame.
    void retire(std::shared_ptr<DisplayObject> object);
    // Objects waiting to be let go.
    std::size_t retiredCount() const { return retired_.size(); }
    // Whether the slot's object is still fading in.
    bool isFadingIn(const std::string& slotName) const;

private:
    struct Slot {
        Panel panel;
        std::shared_ptr<DisplayObject> ref;
        std::size_t order = 0;
    };

    Container& layerOf(Layer layer) const;
    std::shared_ptr<DisplayObject> heldBy(const Slot& slot) const;
    const std::pair<const std::string, Slot>* backTarget() const;
    void releaseRetired();

    GameContext& context_;
    Container& root_;
    Container& gameLayer_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::vector<std::shared_ptr<DisplayObject>> retired_;
    // Dialogs open now; their answers hold it weakly, so an answer after the manager went is safe.
    std::shared_ptr<int> openDialogs_ = std::make_shared<int>(0);
    // The pending release task holds this weakly, so a manager gone first is never reached.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool releaseQueued_ = false;
    PanelFade fade_;
};

}  // namespace zembra
