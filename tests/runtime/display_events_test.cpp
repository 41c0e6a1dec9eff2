// Event dispatch through the tree: phases, stopping, priorities, and listeners that change the
// tree (or destroy their own object) while an event is on its way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {
namespace {

// Sends events through small display trees and compares the order in which listeners hear them
// with an expected string. Chain builds a stage with three objects nested under it, and its
// listeners write the object's name and the phase into one list, which join turns into a line of
// text. On top of that the tests stop events, change listeners, and remove or release objects in
// the middle of a dispatch. The last test follows a pointer position down through the same chain.
const char* phaseName(EventPhase p) {
    switch (p) {
        case EventPhase::CAPTURE: return "capture";
        case EventPhase::TARGET: return "target";
        case EventPhase::BUBBLE: return "bubble";
        case EventPhase::NONE: break;
    }
    return "none";
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    // The separator goes in front of every entry but the first, so an empty list gives an empty
    // string.
    for (const auto& e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

// stage > outer > inner > leaf, each listening for "ping" in both phases.
struct Chain {
    // The order of these members matters: each object is created by adding it to the one declared
    // just before it.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> outer = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<Container> inner = outer->addChild(std::make_shared<Container>());
    std::shared_ptr<Shape> leaf = inner->addChild(std::make_shared<Shape>());
    std::vector<std::string> heard;

    Chain() {
        stage->name = "stage";
        outer->name = "outer";
        inner->name = "inner";
        leaf->name = "leaf";
    }
    void listenEverywhere(std::string_view type) {
        // Raw pointers are enough here, since the chain owns all four objects for as long as its
        // listeners can run.
        for (DisplayObject* o : std::initializer_list<DisplayObject*>{stage.get(), outer.get(), inner.get(), leaf.get()}) {
            for (const bool capture : {true, false}) {
                // The listener captures the chain itself, so a Chain must stay where it was built;
                // a copy's objects would still write into the first one's list.
                o->addEventListener(type, [this, o, capture](Event& e) {
                    // The "(c)" tells the two listeners apart at the target, where both hear the
                    // event in the same phase.
                    heard.push_back(o->name + ":" + phaseName(e.phase()) + (capture ? "(c)" : ""));
                    EXPECT_EQ(e.currentTarget(), o);
                }, capture);
            }
        }
    }
};

TEST(DisplayEvents, CaptureRunsDownToTheParentTheTargetHearsAllAndBubblingClimbsBack) {
    Chain c;
    c.listenEverywhere("ping");
    Event bubbling("ping", true);
    // The way down ends at the parent. At the target both kinds of listener run, the capturing one
    // first, and only then does the event climb.
    c.leaf->dispatchEvent(bubbling);
    EXPECT_EQ(join(c.heard),
              "stage:capture(c) outer:capture(c) inner:capture(c) leaf:target(c) leaf:target "
              "inner:bubble outer:bubble stage:bubble");
    EXPECT_EQ(bubbling.target(), c.leaf.get());
    EXPECT_EQ(bubbling.phase(), EventPhase::NONE) << "after the dispatch";

    c.heard.clear();
    Event flat("ping", false);
    // Sent to the middle of the chain: objects above still hear it on the way down, and the leaf
    // below hears nothing.
    c.inner->dispatchEvent(flat);
    EXPECT_EQ(join(c.heard), "stage:capture(c) outer:capture(c) inner:target(c) inner:target")
        << "an event that does not bubble";
}

// An ordinary stop lets the other listeners on the same object finish, while an immediate one
// silences those as well.
TEST(DisplayEvents, StoppingEndsTheWalkAfterTheCurrentObjectOrAtOnce) {
    struct Case {
        const char* stopper;   // the listener that stops, as "name:phase"
        bool immediate;
        const char* want;
    };
    // The second and third rows stop at the same listener. Without the immediate flag both
    // recorders on the leaf still run, even the one that doesn't capture; with it, neither does.
    const Case cases[] = {
        {"outer:capture(c)", false, "stage:capture(c) STOP outer:capture(c)"},
        {"leaf:target(c)", false, "stage:capture(c) outer:capture(c) inner:capture(c) STOP leaf:target(c) leaf:target"},
        {"leaf:target(c)", true, "stage:capture(c) outer:capture(c) inner:capture(c) STOP"},
        {"inner:bubble", false,
         "stage:capture(c) outer:capture(c) inner:capture(c) leaf:target(c) leaf:target STOP inner:bubble"},
    };
    for (const Case& k : cases) {
        // A new chain for each row, so that no stopper or record carries over.
        Chain c;
        c.listenEverywhere("ping");
        // On every object, ahead of the recorders, a listener that stops when it is the chosen one.
        for (DisplayObject* o : std::initializer_list<DisplayObject*>{c.stage.get(), c.outer.get(), c.inner.get(), c.leaf.get()}) {
            for (const bool capture : {true, false}) {
                // Added after the recorders, this listener still runs before them because its
                // priority of 1 beats their default. That is why STOP stands ahead of the object's
                // own entry.
                o->addEventListener("ping", [&c, &k, o, capture](Event& e) {
                    if (o->name + ":" + phaseName(e.phase()) + (capture ? "(c)" : "") != k.stopper) return;
                    c.heard.push_back("STOP");
                    if (k.immediate) {
                        e.stopImmediatePropagation();
                    } else {
                        e.stopPropagation();
                    }
                }, capture, 1);
            }
        }
        Event e("ping", true);
        c.leaf->dispatchEvent(e);
        EXPECT_EQ(join(c.heard), k.want) << k.stopper << (k.immediate ? " immediate" : "");
    }
}

// Higher priorities run first. During a dispatch, a listener that is added has to wait, while one
// that is removed before its turn is already skipped.
TEST(DisplayEvents, PriorityOrdersListenersAndChangesDuringADispatchWaitForTheNextOne) {
    auto s = std::make_shared<Shape>();
    std::vector<std::string> heard;
    // Zero can mean "not added yet", because addEventListener returns it only for a listener it
    // refuses, as the last check shows.
    ListenerId late = 0, removedByFirst = 0;
    s->addEventListener("ping", [&](Event&) { heard.push_back("low"); }, false, -5);
    removedByFirst = s->addEventListener("ping", [&](Event&) { heard.push_back("removed"); });
    s->addEventListener("ping", [&](Event&) {
        heard.push_back("high");
        s->removeEventListener(removedByFirst);
        // Added once only, or each dispatch would add another. Its priority of 10 would put it
        // first, but that takes effect only from the next dispatch on.
        if (!late) late = s->addEventListener("ping", [&](Event&) { heard.push_back("late"); }, false, 10);
    }, false, 5);
    s->addEventListener("ping", [&](Event&) { heard.push_back("normal"); });
    Event e("ping");
    s->dispatchEvent(e);
    EXPECT_EQ(join(heard), "high normal low");
    heard.clear();
    s->dispatchEvent(e);
    EXPECT_EQ(join(heard), "late high normal low") << "the same event sent again starts clean";

    s->removeEventListeners("ping");
    EXPECT_FALSE(s->hasEventListener("ping"));
    EXPECT_EQ(s->addEventListener("ping", nullptr), 0u) << "an empty listener is refused";
}

// The result of dispatchEvent is false only when the default was prevented, so a caller can use it
// to decide whether to go on with its own action.
TEST(DisplayEvents, PreventDefaultOnlyCancelsACancelableEvent) {
    auto s = std::make_shared<Shape>();
    s->addEventListener("back", [](Event& e) { e.preventDefault(); });
    Event cancelable("back", false, true);
    EXPECT_FALSE(s->dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
    Event plain("back");
    EXPECT_TRUE(s->dispatchEvent(plain));
    EXPECT_FALSE(plain.isDefaultPrevented());
}

// Knows when it is destroyed (reading a destroyed object's fields would not always trip ASan:
// make_shared keeps the memory until the last weak reference goes).
class Probe : public Shape {
public:
    explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { destroyed_ = true; }

private:
    // Refers to a flag in the test, which must outlive the probe because the destructor writes to
    // it.
    bool& destroyed_;
};

// A dispatch holds on to the objects on its path, so a listener may release its own object without
// cutting short the listeners that follow.
TEST(DisplayEvents, AListenerThatRemovesAndDropsItsOwnObjectLetsTheDispatchFinish) {
    Chain c;
    bool destroyed = false;
    auto probe = c.inner->addChild(std::make_shared<Probe>(destroyed));
    probe->name = "probe";
    std::vector<std::string> heard;
    probe->addEventListener("ping", [&c, &probe, &heard](Event& e) {
        heard.push_back("first");
        // Takes away the tree's ownership; the test's own pointer goes next.
        c.inner->removeChild(e.currentTarget());
        probe.reset();   // the last owner outside the dispatch lets go
    });
    probe->addEventListener("ping", [&destroyed, &heard](Event& e) {
        EXPECT_FALSE(destroyed) << "the object must live until its dispatch ends";
        heard.push_back("second on " + e.currentTarget()->name);
    });
    // Still hears the event on its way up, although the probe is no longer its child by then.
    c.inner->addEventListener("ping", [&heard](Event&) { heard.push_back("inner"); });
    Event e("ping", true);
    Probe* raw = probe.get();   // no extra owner here: only the dispatch itself keeps it alive
    raw->dispatchEvent(e);
    EXPECT_EQ(join(heard), "first second on probe inner") << "the path is fixed when the dispatch begins";
    EXPECT_TRUE(destroyed) << "freed once the dispatch lets go";
    EXPECT_EQ(c.inner->numChildren(), 1) << "only the leaf is left";
}

TEST(DisplayEvents, PointerEventGivesEachListenerThePointInItsOwnSpace) {
    Chain c;
    c.outer->x = 100;
    // Scaling the middle container makes the two listeners' answers differ by more than an offset.
    c.inner->scaleX = c.inner->scaleY = 2;
    c.leaf->x = 10;
    std::vector<Point> seen;
    // The cast holds because the only event of this type sent here is a PointerEvent.
    c.leaf->addEventListener(EventType::POINTER_DOWN, [&seen](Event& e) { seen.push_back(static_cast<PointerEvent&>(e).local()); });
    c.outer->addEventListener(EventType::POINTER_DOWN, [&seen](Event& e) { seen.push_back(static_cast<PointerEvent&>(e).local()); });
    // The point is given in stage space. In the outer container it is (150 - 100, 40) = (50, 40),
    // the inner scale halves it to (25, 20), and the leaf's offset of 10 leaves (15, 20).
    PointerEvent e(EventType::POINTER_DOWN, 150, 40);
    c.leaf->dispatchEvent(e);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Point{15, 20})) << "the leaf";
    EXPECT_EQ(seen[1], (Point{50, 40})) << "the outer container";
}

}  // namespace
}  // namespace zembra
