/*
 * Keeps a name-sorted map of slots, each a declaration plus the object built from it, and moves
 * those objects in and out of two containers. showScreen fills a slot's ref and attaches the
 * object; clearScreen empties the ref and passes the object to retire, which detaches it and parks
 * it in retired_ until a posted task drops it. Queries go through heldBy, so a panel owned
 * elsewhere answers by its held callback. Builders, rules and clean-up can call back in here;
 * slots are never erased, so references to them outlast such calls, though a new declaration may
 * overwrite their contents.
 */
#include "shell/ScreenManager.h"

#include <algorithm>
#include <utility>

namespace zembra {

ScreenManager::ScreenManager(GameContext& context, Container& root, Container& gameLayer)
    : context_(context), root_(root), gameLayer_(gameLayer), fade_(context.tweens) {}

// Members go in reverse order of declaration, so alive_ expires before retired_ and slots_ drop
// their objects, and a release task still queued finds nothing to do.
ScreenManager::~ScreenManager() = default;

void ScreenManager::registerPanel(const std::string& name, Panel panel) {
    if (name.empty() || (!panel.build && !panel.held)) {
        context_.log("shell: refused a panel without a name or a builder (\"" + name + "\")");
        return;
    }
    const auto [at, fresh] = slots_.try_emplace(name);
    // The size is read after the insertion, so the first name gets 1 and the third gets 3. A name
    // declared again keeps its first number, which clearAll sorts by.
    if (fresh) at->second.order = slots_.size();
    at->second.panel = std::move(panel);
}

void ScreenManager::registerScreen(const std::string& slotName, Layer layer, Builder builder) {
    if (slotName.empty() || !builder) {
        context_.log("shell: refused a screen slot without a name or a builder (\"" + slotName + "\")");
        return;
    }
    const auto [at, fresh] = slots_.try_emplace(slotName);
    if (fresh) at->second.order = slots_.size();
    at->second.panel.layer = layer;
    at->second.panel.build = std::move(builder);
    // A held callback would win over the builder in both showScreen and heldBy, so it has to go
    // for the slot to build its own object.
    at->second.panel.held = nullptr;
}

bool ScreenManager::hasScreen(const std::string& slotName) const { return slots_.contains(slotName); }

// BACKDROP and OVERLAY share the root; only the position showScreen inserts at tells them apart.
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
    if (slot.panel.held) {
        context_.log("shell: \"" + slotName + "\" is shown by its owner, not here; nothing shown");
        return nullptr;
    }
    if (!slot.ref) {
        slot.ref = slot.panel.build();
        if (!slot.ref) {
            context_.log("shell: the builder of \"" + slotName + "\" made nothing");
            return nullptr;
        }
        if (slot.ref->name.empty()) slot.ref->name = slotName;
    }
    Container& layer = layerOf(slot.panel.layer);
    // An object already in its layer stays where it is: it is neither raised to the top nor faded
    // in again.
    if (slot.ref->parent() != &layer) {
        if (slot.panel.layer == Layer::BACKDROP) {
            // Inserting at the game layer's own index pushes that layer up by one: with the game
            // layer at index 1, the backdrop takes 1 and the game layer becomes 2. The game layer
            // must be a direct child of the root.
            layer.addChildAt(slot.ref, root_.getChildIndex(&gameLayer_));
        } else {
            layer.addChild(slot.ref);
        }
        // Its own added-to-stage work may have cleared it again.
        if (slot.panel.layer == Layer::GAME && slot.ref && slot.ref->parent() == &layer) fade_.begin(slot.ref);
    }
    // Null when the object's own work on entering the layer cleared the slot.
    return slot.ref;
}

void ScreenManager::clearScreen(const std::string& slotName) {
    const auto found = slots_.find(slotName);
    if (found == slots_.end() || !found->second.ref) return;
    // The slot is emptied before the object leaves the tree, so clean-up code that shows or clears
    // the same name meets an empty slot, not the object on its way out.
    std::shared_ptr<DisplayObject> object = std::move(found->second.ref);
    found->second.ref.reset();
    retire(std::move(object));
}

void ScreenManager::retire(std::shared_ptr<DisplayObject> object) {
    if (!object) return;
    fade_.end(*object);
    retired_.push_back(object);
    // Removal runs the object's clean-up, which may reach back here; it is held meanwhile.
    if (object->parent()) object->removeFromParent();
    // One task serves all objects retired before it runs: three clears in one callback post once.
    if (releaseQueued_) return;
    releaseQueued_ = true;
    context_.queue.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) releaseRetired();
    });
}

void ScreenManager::releaseRetired() {
    // Lowered before any destructor runs, so an object retired by one posts a new task. Were it
    // still raised, that object would sit in retired_ until some later retire.
    releaseQueued_ = false;
    // Destructors may retire more; those wait for the next frame.
    std::vector<std::shared_ptr<DisplayObject>> going;
    going.swap(retired_);
    going.clear();
}

std::shared_ptr<DisplayObject> ScreenManager::heldBy(const Slot& slot) const {
    return slot.panel.held ? slot.panel.held() : slot.ref;
}

std::shared_ptr<DisplayObject> ScreenManager::screen(const std::string& slotName) const {
    const auto found = slots_.find(slotName);
    return found == slots_.end() ? nullptr : heldBy(found->second);
}

bool ScreenManager::isFadingIn(const std::string& slotName) const {
    const auto object = screen(slotName);
    return object && fade_.isFading(*object);
}

// Only the parent counts: an object hidden by setScreenVisible is still in its layer and still
// reported as shown.
bool ScreenManager::isScreenShown(const std::string& slotName) const {
    const auto found = slots_.find(slotName);
    if (found == slots_.end()) return false;
    const auto object = heldBy(found->second);
    return object && object->parent() == &layerOf(found->second.panel.layer);
}

std::vector<std::string> ScreenManager::shownScreens() const {
    std::vector<std::string> names;
    for (const auto& [slotName, slot] : slots_) {
        if (!slot.panel.held && isScreenShown(slotName)) names.push_back(slotName);
    }
    return names;
}

std::vector<std::string> ScreenManager::registeredScreens() const {
    std::vector<std::string> names;
    for (const auto& [slotName, slot] : slots_) {
        if (!slot.panel.held) names.push_back(slotName);
    }
    return names;
}

void ScreenManager::setScreenVisible(const std::string& slotName, bool shown) {
    if (auto object = screen(slotName)) object->visible = shown;
}

void ScreenManager::clearAll() {
    // The names are collected first, because clearing and the hooks may add slots while the loop
    // runs. The map is in name order, so the sort restores declaration order: "map" declared third
    // and "store" first give (1, store), (3, map).
    std::vector<std::pair<std::size_t, std::string>> order;
    for (const auto& [name, slot] : slots_) {
        if (slot.panel.clearedWithAll && !slot.panel.held) order.emplace_back(slot.order, name);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [rank, name] : order) {
        clearScreen(name);
        // Looked up again: the clearing may have run code that declares panels.
        const auto found = slots_.find(name);
        // The hook runs even when the slot held no object, since clearScreen then returns without
        // a word.
        if (found != slots_.end() && found->second.panel.afterClearAll) {
            // Called through a copy, as the hook may declare its own panel anew and so replace the
            // function being run.
            const auto after = found->second.panel.afterClearAll;
            after();
        }
    }
}

// Walks the children from the top down and passes over visible ones that belong to no slot. The
// pointer returned leads into the slot, so a later declaration of that name changes what it shows.
const ScreenManager::Panel* ScreenManager::topPanel(std::shared_ptr<DisplayObject>* object) const {
    const auto& children = gameLayer_.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!*it || !(*it)->visible) continue;
        for (const auto& [name, slot] : slots_) {
            if (heldBy(slot) != *it) continue;
            if (object) *object = *it;
            return &slot.panel;
        }
    }
    return nullptr;
}

// ---- The back key and the dialogs ----

const std::pair<const std::string, ScreenManager::Slot>* ScreenManager::backTarget() const {
    const std::pair<const std::string, Slot>* best = nullptr;
    for (const auto& entry : slots_) {
        const Slot& slot = entry.second;
        if (slot.panel.backRank <= 0 || !heldBy(slot)) continue;
        // The strict comparison settles ties by name: of ranks 5, 2 and 2 in name order, the first
        // 2 wins.
        if (!best || slot.panel.backRank < best->second.panel.backRank) best = &entry;
    }
    return best;
}

std::string ScreenManager::backPanel() const {
    if (isDialogOpen()) return "dialog";
    const auto* target = backTarget();
    return target ? target->first : "";
}

std::string ScreenManager::backKey() {
    if (isDialogOpen()) {
        // The key answers the open dialog as its "No" would, and opens nothing else.
        if (const auto& alerts = context_.services.alerts) alerts->closeAll();
        *openDialogs_ = 0;
        return "dialog";
    }
    const auto* target = backTarget();
    if (!target) return "";
    const std::string name = target->first;
    if (!isScreenShown(name)) return name;
    // A copy: the rule may clear or declare panels.
    const BackRule rule = target->second.panel.back;
    switch (rule.kind) {
        case BackRule::Kind::NOTHING: break;
        case BackRule::Kind::CLOSE: clearScreen(name); break;
        // Both kinds just run the action, and the key counts as taken even when there is none.
        case BackRule::Kind::GO_TO:
        case BackRule::Kind::ACT:
            if (rule.action) rule.action();
            break;
        case BackRule::Kind::ASK: ask(rule); break;
    }
    // Returned whatever the rule did, so a NOTHING rule, or an ASK where no dialog can open, still
    // uses up the key.
    return name;
}

bool ScreenManager::openDialog(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                               std::function<void(int button)> onClose) {
    const auto& alerts = context_.services.alerts;
    if (!alerts || !alerts->supported()) return false;
    // Counted before show, in case the alert answers from within it: the count then goes 0, 1, 0.
    // Counted afterwards, the answer would find 0 and the dialog would stay open in the count.
    ++*openDialogs_;
    alerts->show(title, message, std::move(buttons),
                 [open = std::weak_ptr<int>(openDialogs_), onClose = std::move(onClose)](int button) {
                     // Lowered before onClose runs, so that the callback can ask a further
                     // question without being refused. The test against 0 covers an answer that
                     // comes after backKey has zeroed the count.
                     if (const auto count = open.lock(); count && *count > 0) --*count;
                     if (onClose) onClose(button);
                 });
    return true;
}

bool ScreenManager::ask(const BackRule& rule) {
    if (isDialogOpen()) return false;
    // The callbacks are copied into the answer, so the rule need not outlive this call. onClose
    // runs for either button and before the action; button 0 is "Yes", by its place in the list.
    return openDialog("", rule.text, {"Yes", "No"}, [onYes = rule.action, onClose = rule.onClose](int button) {
        if (onClose) onClose();
        if (button == 0 && onYes) onYes();
    });
}

}  // namespace zembra
