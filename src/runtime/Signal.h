// A multicast callback: any number of slots, called in the order they were added. Slots are
// often game objects that remove themselves (or others, or the whole signal's owner) while a
// dispatch is under way, so a dispatch walks a snapshot, skips slots removed meanwhile, never
// calls slots added meanwhile, and keeps its own hold on the slot list so that even destroying
// the signal from inside a slot is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zembra {

template <typename... Args>
class Signal {
public:
    using SlotId = std::uint64_t;   // 0 is never a slot
    using Slot = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&& other) noexcept : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            removeAll();
            state_ = std::exchange(other.state_, std::make_shared<State>());
        }
        return *this;
    }
    ~Signal() { removeAll(); }

    // An empty slot is not added; the answer is then 0.
    SlotId add(Slot slot) { return insert(std::move(slot), false); }
    // The slot is removed just before its first call.
    SlotId addOnce(Slot slot) { return insert(std::move(slot), true); }

    // Returns whether a slot was removed.
    bool remove(SlotId id) {
        auto& slots = state_->slots;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void removeAll() {
        for (auto& entry : state_->slots) entry->removed = true;
        state_->slots.clear();
    }

    std::size_t size() const { return state_->slots.size(); }
    bool empty() const { return state_->slots.empty(); }

    void dispatch(Args... args) {
        // Both copies keep what a slot may tear down (even this signal) alive until we return.
        const std::shared_ptr<State> state = state_;
        const std::vector<std::shared_ptr<Entry>> snapshot = state->slots;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            if (entry->once) {
                entry->removed = true;
                std::erase(state->slots, entry);
            }
            entry->slot(args...);
        }
    }

private:
    struct Entry {
        SlotId id;
        Slot slot;
        bool once;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> slots;
        SlotId nextId = 1;
    };

    SlotId insert(Slot slot, bool once) {
        if (!slot) return 0;
        const SlotId id = state_->nextId++;
        state_->slots.push_back(std::make_shared<Entry>(Entry{id, std::move(slot), once}));
        return id;
    }

    std::shared_ptr<State> state_;
};

}  // namespace zembra
