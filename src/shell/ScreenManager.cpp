/*
 * Keeps a table of named slots, each with a layer, a builder and at most one live object, and
 * moves those objects in and out of the display tree. A slot must be registered before it can be
 * shown; its object is built on the first show and reused until the slot is cleared. Clearing
 * detaches the object at once but holds a reference until a task posted to the context's queue
 * drops it, so an object is not destroyed in the middle of its own removal.
 */
#include "shell/ScreenManager.h"

namespace zembra {

ScreenManager::ScreenManager(GameContext& context, Container& root, Container& gameLayer)
    : context_(context), root_(root), gameLayer_(gameLayer) {}

ScreenManager::~ScreenManager() = default;

void ScreenManager::registerScreen(const std::string& slotName, Layer layer, Builder builder) {
    if (slotName.empty() || !builder) {
        context_.log("shell: refused a screen slot without a name or a builder (\"" + slotName + "\")");
        return;
    }
    // Registering a name again replaces the layer and builder but keeps an object already built;
    // the new builder runs only after that object is cleared.
    Slot& slot = slots_[slotName];
    slot.layer = layer;
    slot.build = std::move(builder);
}

bool ScreenManager::hasScreen(const std::string& slotName) const { return slots_.contains(slotName); }

Container& ScreenManager::layerOf(Layer layer) const { return layer == Layer::GAME ? gameLayer_ : root_; }

std::shared_ptr<DisplayObject> ScreenManager::showScreen(const std::string& slotName) {
    const auto found = slots_.find(slotName);
    if (found == slots_.end()) {
        std::string known;
        for (const auto& [knownName, slot] : slots_) known += (known.empty() ? "" : ", ") + knownName;
        context_.log("shell: no screen \"" + slotName + "\" is registered (registered: " + known + "); nothing shown");
        return nullptr;
    }
    Slot& slot = found->second;
    if (!slot.ref) {
        slot.ref = slot.build();
        if (!slot.ref) {
            context_.log("shell: the builder of \"" + slotName + "\" made nothing");
            return nullptr;
        }
        if (slot.ref->name.empty()) slot.ref->name = slotName;
    }
    Container& layer = layerOf(slot.layer);
    if (slot.ref->parent() != &layer) {
        if (slot.layer == Layer::BACKDROP) {
            // The backdrop takes the game layer's own index in the root and so lands just beneath
            // it: with the game layer at 2, the backdrop becomes 2 and the game layer 3.
            layer.addChildAt(slot.ref, root_.getChildIndex(&gameLayer_));
        } else {
            layer.addChild(slot.ref);
        }
    }
    return slot.ref;
}

void ScreenManager::clearScreen(const std::string& slotName) {
    const auto found = slots_.find(slotName);
    if (found == slots_.end() || !found->second.ref) return;
    // The slot is emptied before the removal, so clean-up code that looks it up finds nothing
    // there.
    std::shared_ptr<DisplayObject> object = std::move(found->second.ref);
    found->second.ref.reset();
    retire(std::move(object));
}

void ScreenManager::retire(std::shared_ptr<DisplayObject> object) {
    if (!object) return;
    retired_.push_back(object);
    // Removal runs the object's clean-up, which may reach back here; it is held meanwhile.
    if (object->parent()) object->removeFromParent();
    if (releaseQueued_) return;
    releaseQueued_ = true;
    // The task can outlive this manager; the weak pointer then fails to lock and the members are
    // not touched.
    context_.queue.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) releaseRetired();
    });
}

void ScreenManager::releaseRetired() {
    // Lowered before anything is destroyed, so that a destructor calling retire posts a fresh
    // task.
    releaseQueued_ = false;
    // Destructors may retire more; those wait for the next frame.
    std::vector<std::shared_ptr<DisplayObject>> going;
    going.swap(retired_);
    going.clear();
}

std::shared_ptr<DisplayObject> ScreenManager::screen(const std::string& slotName) const {
    const auto found = slots_.find(slotName);
    return found == slots_.end() ? nullptr : found->second.ref;
}

bool ScreenManager::isScreenShown(const std::string& slotName) const {
    const auto found = slots_.find(slotName);
    if (found == slots_.end() || !found->second.ref) return false;
    // Only the parent counts: an object hidden through setScreenVisible is still reported as
    // shown.
    return found->second.ref->parent() == &layerOf(found->second.layer);
}

std::vector<std::string> ScreenManager::shownScreens() const {
    std::vector<std::string> names;
    for (const auto& [slotName, slot] : slots_) {
        if (isScreenShown(slotName)) names.push_back(slotName);
    }
    return names;
}

std::vector<std::string> ScreenManager::registeredScreens() const {
    std::vector<std::string> names;
    for (const auto& [slotName, slot] : slots_) names.push_back(slotName);
    return names;
}

void ScreenManager::setScreenVisible(const std::string& slotName, bool shown) {
    if (auto object = screen(slotName)) object->visible = shown;
}

void ScreenManager::clearAll(const std::vector<const char*>& order) {
    for (const char* slot : order) clearScreen(slot);
}

}  // namespace zembra
