/*
 * Pins down which slots a Signal calls, and in what order, above all when a slot changes the
 * signal in the middle of a dispatch. Slots write to local variables, and the tests compare those
 * after one or more dispatches. Code that removes, adds or re-dispatches from inside a slot relies
 * on these rules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Signal.h"

namespace zembra {
namespace {

TEST(Signal, DispatchCallsSlotsInOrderWithTheArguments) {
    Signal<const std::string&, int> signal;
    std::vector<std::string> got;
    signal.add([&](const std::string& s, int n) { got.push_back("a " + s + std::to_string(n)); });
    signal.add([&](const std::string& s, int n) { got.push_back("b " + s + std::to_string(n)); });
    // An empty function is not added and gets id 0, so 0 can stand for "no slot".
    EXPECT_EQ(signal.add({}), 0u);
    signal.dispatch("x", 1);
    EXPECT_EQ(got, (std::vector<std::string>{"a x1", "b x1"}));
    EXPECT_EQ(signal.size(), 2u);
}

TEST(Signal, SlotsRemovedOrAddedDuringADispatch) {
    Signal<> signal;
    std::vector<std::string> got;
    // Captured by reference: the slots read the ids at dispatch time, after add() has filled them
    // in.
    Signal<>::SlotId self = 0, later = 0;
    self = signal.add([&] {
        got.push_back("self");
        signal.remove(self);
    });
    signal.add([&] {
        got.push_back("remover");
        signal.remove(later);
        signal.add([&] { got.push_back("added"); });
    });
    later = signal.add([&] { got.push_back("later"); });
    signal.dispatch();
    EXPECT_EQ(got, (std::vector<std::string>{"self", "remover"})) << "removed slots are skipped, new ones wait";
    got.clear();
    signal.dispatch();
    // The slot added in the first dispatch runs now; the one "remover" adds this time waits in its
    // turn.
    EXPECT_EQ(got, (std::vector<std::string>{"remover", "added"}));
    EXPECT_FALSE(signal.remove(later));
}

TEST(Signal, RemoveAllDuringADispatchStopsTheRest) {
    Signal<> signal;
    int after = 0;
    signal.add([&] { signal.removeAll(); });
    signal.add([&] { ++after; });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(signal.empty());
}

TEST(Signal, OnceSlotRunsOnceEvenWhenTheDispatchIsReentered) {
    Signal<int> signal;
    int onceCalls = 0, depthSeen = 0;
    signal.addOnce([&](int depth) {
        ++onceCalls;
        // The once slot must be gone before it is called, or this would recurse without end. The
        // nested dispatch reaches only the other slot, with depth 1.
        signal.dispatch(depth + 1);
    });
    signal.add([&](int depth) { depthSeen = std::max(depthSeen, depth); });
    signal.dispatch(0);
    signal.dispatch(0);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(depthSeen, 1);
    EXPECT_EQ(signal.size(), 1u);
}

TEST(Signal, SlotMayDestroyTheSignalItself) {
    auto signal = std::make_unique<Signal<>>();
    int later = 0;
    // The signal is destroyed while its own dispatch is still running, so dispatch() must not
    // touch the members afterwards, nor go on to the next slot.
    signal->add([&] { signal.reset(); });
    signal->add([&] { ++later; });
    signal->dispatch();
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(Signal, MovedSignalKeepsItsSlotsAndTheOldOneIsEmpty) {
    Signal<> a;
    int calls = 0;
    const auto id = a.add([&] { ++calls; });
    Signal<> b = std::move(a);
    b.dispatch();
    a.dispatch();   // NOLINT: a moved-from signal is empty and usable
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(b.remove(id));
    // The emptied signal numbers its slots from 1 again.
    EXPECT_EQ(a.add([] {}), 1u);
}

}  // namespace
}  // namespace zembra
