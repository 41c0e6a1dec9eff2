// The one way screens, bars and popups come and go: a table of slots, each a name, the layer it
// goes into, a builder and the object while it exists. show builds the object if the slot holds
// none and adds it on top of its layer if it is not there; clear removes it and forgets it, so
// the next show builds a fresh one. A show of a slot nobody registered is logged and changes
// nothing.
//
// An object that is cleared (or any object handed to retire) leaves the tree at once but is let
// go only at the start of the next frame: the callback that cleared it may be its own, and no
// object has to keep itself alive through it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/GameContext.h"
#include "runtime/display/Container.h"

namespace zembra {

class ScreenManager {
public:
    enum class Layer {
        BACKDROP,   // the root, just below the game layer (the splash, the menu backdrop)
        GAME,       // the game layer: screens, bars, popups, board
        OVERLAY,    // the root, on top of everything (flash, loading)
    };
    using Builder = std::function<std::shared_ptr<DisplayObject>()>;

    ScreenManager(GameContext& context, Container& root, Container& gameLayer);
    ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Adds or replaces a slot's builder; an object already held stays until it is cleared.
    void registerScreen(const std::string& slotName, Layer layer, Builder builder);
    bool hasScreen(const std::string& slotName) const;
    // The object, built and added on top of its layer if need be; null for an unknown slot.
    std::shared_ptr<DisplayObject> showScreen(const std::string& slotName);
    void clearScreen(const std::string& slotName);
    // The object the slot holds, shown or not; null when it holds none.
    std::shared_ptr<DisplayObject> screen(const std::string& slotName) const;
    // Whether the slot holds an object that is in its layer.
    bool isScreenShown(const std::string& slotName) const;
    // The names of the slots whose object is in its layer, sorted.
    std::vector<std::string> shownScreens() const;
    // Every registered slot, sorted.
    std::vector<std::string> registeredScreens() const;
    void setScreenVisible(const std::string& slotName, bool shown);
    // Clears the slots in this order (names nobody registered are skipped).
    void clearAll(const std::vector<const char*>& order);

    // Takes the object out of the tree now and lets it go at the start of the next frame.
    void retire(std::shared_ptr<DisplayObject> object);
    // Objects waiting to be let go.
    std::size_t retiredCount() const { return retired_.size(); }

private:
    struct Slot {
        Layer layer = Layer::GAME;
        Builder build;
        std::shared_ptr<DisplayObject> ref;
    };

    Container& layerOf(Layer layer) const;
    void releaseRetired();

    GameContext& context_;
    Container& root_;
    Container& gameLayer_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::vector<std::shared_ptr<DisplayObject>> retired_;
    // The pending release task holds this weakly, so a manager gone first is never reached.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool releaseQueued_ = false;
};

}  // namespace zembra
