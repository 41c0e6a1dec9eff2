/*
 * Derives matrices, boxes and hit tests from the transform fields and parent links, and carries
 * events through the tree. Going up, concatenatedMatrix puts each ancestor on the left; going
 * down, boundsUnder and drawsAt put each child on the right, so both orders build the same
 * mapping. Listener entries are shared between listeners_ and the snapshot of a running dispatch,
 * and the removed flag is how a removal reaches that snapshot. dispatchEvent and dispatchAtTarget
 * both call listeners through invokeListeners, then reset the phase and current target.
 */
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double SINGULAR = 1e-12;   // below this a transform has collapsed (a zero scale)

// A function-local static is built on first use, so a sink can be set even while other statics are
// still being initialised.
LogSink& displayLogSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void DisplayObject::setLogSink(LogSink sink) { displayLogSink() = std::move(sink); }

// The runtime does no I/O: without a sink (the app always sets one) the line is dropped and the
// safe default still applies, as in the time and tween classes.
void DisplayObject::logLine(const std::string& line) { logTo(displayLogSink(), line); }

Stage* DisplayObject::stage() const {
    const DisplayObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->stageSelf();
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::localMatrix() const { return Matrix::fromTransform(x, y, scaleX, scaleY, rotation); }

Matrix DisplayObject::concatenatedMatrix() const {
    if (stageSelf()) return {};
    Matrix m = localMatrix();
    // The ancestor goes on the left because it applies last: a child at x 10 in a parent at x 100
    // with scaleX 2 has its origin at 2 * 10 + 100 = 120.
    for (const DisplayObject* p = parent_; p && !p->stageSelf(); p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

// With a collapsed matrix inverted() gives the identity, so the global point comes back unchanged.
Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace;   // identity: the object's own space
    if (space == this) {
    } else if (space != nullptr && space == parent_) {
        // One matrix is enough here, and with no inverse involved the box stays right even under a
        // collapsed ancestor.
        toSpace = localMatrix();
    } else {
        toSpace = concatenatedMatrix();
        // Up to the root's space, then down into the other object's; the result has a meaning only
        // when both objects share a root.
        if (space) toSpace = space->concatenatedMatrix().inverted() * toSpace;
    }
    return boundsUnder(toSpace);
}

Rect DisplayObject::boundsUnder(const Matrix& toSpace) const {
    Rect box = toSpace.apply(contentBounds());
    for (const std::shared_ptr<DisplayObject>& child : childNodes()) {
        // Each content box goes straight to the wanted space instead of being boxed again at every
        // level, which would inflate it: a 10 by 10 square turned 45 degrees inside a parent
        // turned 45 stays 10 by 10, not 20 by 20.
        box = box.united(child->boundsUnder(toSpace * child->localMatrix()));
    }
    return box;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    // The right and bottom edges are outside: a box from 0 to 10 contains 0 but not 10.
    return getBounds(nullptr).contains(stageX, stageY);
}

bool DisplayObject::drawsAt(const Matrix& toStage, Point stagePoint) const {
    if (!visible) return false;
    // Has to come before inverted(), whose identity fallback would test the stage point as if it
    // were a local one.
    if (std::abs(toStage.determinant()) < SINGULAR) return false;   // collapsed: draws nothing
    if (contentContains(toStage.inverted().apply(stagePoint))) return true;
    for (const std::shared_ptr<DisplayObject>& child : childNodes()) {
        if (child->drawsAt(toStage * child->localMatrix(), stagePoint)) return true;
    }
    return false;
}

DisplayObject* DisplayObject::pickAt(const Matrix& toStage, Point stagePoint) {
    if (!visible || !mouseEnabled) return nullptr;
    if (std::abs(toStage.determinant()) < SINGULAR) return nullptr;
    // Only the object's own content is tested; children are not visited here.
    return contentContains(toStage.inverted().apply(stagePoint)) ? this : nullptr;
}

ListenerId DisplayObject::addEventListener(std::string_view type, EventListener listener, bool useCapture,
                                           int priority) {
    if (type.empty() || !listener) {
        logLine("'" + name + "': refused a listener with " + (type.empty() ? "no event type" : "no function"));
        return 0;
    }
    auto entry = std::make_shared<ListenerEntry>();
    entry->id = nextListenerId_++;
    entry->type = std::string(type);
    entry->listener = std::move(listener);
    entry->useCapture = useCapture;
    entry->priority = priority;
    // Higher priority first; equal priorities keep the order they were added in.
    const auto at = std::find_if(listeners_.begin(), listeners_.end(),
                                 [priority](const auto& e) { return e->priority < priority; });
    // Read before the insert below moves entry away and leaves it null.
    const ListenerId id = entry->id;
    // Adding priority 5 to 10, 5, 0 lands between the 5 and the 0. A listener added while this
    // object's listeners are being called is not in their snapshot, so it misses that round.
    listeners_.insert(at, std::move(entry));
    return id;
}

bool DisplayObject::removeEventListener(ListenerId id) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
    if (it == listeners_.end()) return false;
    (*it)->removed = true;   // a dispatch holding it in its snapshot skips it
    listeners_.erase(it);
    return true;
}

void DisplayObject::removeEventListeners(std::string_view type) {
    // The predicate marks as well as matches, so that a snapshot still holding the entry skips it.
    std::erase_if(listeners_, [type](const auto& e) {
        if (e->type != type) return false;
        e->removed = true;
        return true;
    });
}

void DisplayObject::removeAllEventListeners() {
    // The flags must be set before the clear, after which the entries can no longer be reached
    // from here.
    for (const auto& e : listeners_) e->removed = true;
    listeners_.clear();
}

bool DisplayObject::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const auto& e) { return e->type == type; });
}

void DisplayObject::invokeListeners(Event& event, EventPhase phase) {
    event.currentTarget_ = this;
    event.phase_ = phase;
    const auto hears = [&event, phase](const ListenerEntry& e) {
        if (e.removed || e.type != event.type()) return false;
        return phase == EventPhase::TARGET || e.useCapture == (phase == EventPhase::CAPTURE);
    };
    // Most objects on a path have no listener for the event: find that out without allocating.
    const auto heard = std::count_if(listeners_.begin(), listeners_.end(), [&hears](const auto& e) { return hears(*e); });
    if (heard == 0) return;
    // Shared ownership keeps a listener's function alive while it runs, even if it removes itself,
    // and changes to listeners_ cannot disturb the loop.
    std::vector<std::shared_ptr<ListenerEntry>> snapshot;
    snapshot.reserve(static_cast<std::size_t>(heard));
    for (const auto& e : listeners_) {
        if (hears(*e)) snapshot.push_back(e);
    }
    for (const auto& e : snapshot) {
        if (e->removed) continue;   // removed by an earlier listener of this round
        e->listener(event);
        if (event.isImmediatePropagationStopped()) break;
    }
}

bool DisplayObject::dispatchEvent(Event& event) {
    struct Hop {
        DisplayObject* node;
        std::shared_ptr<DisplayObject> hold;   // empty for an object nobody shares (a stage on the stack)
    };
    // Keeps the target alive until the return, as the code after the listeners still uses it. The
    // lock is empty when no shared_ptr owns the object; its owner must then keep it alive
    // throughout.
    const std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    std::vector<Hop> ancestors;   // nearest first
    for (DisplayObject* p = parent_; p; p = p->parent_) ancestors.push_back({p, p->weak_from_this().lock()});

    event.beginDispatch(this);
    bool stopped = false;
    // For a target in B, in A, on the stage, ancestors holds B, A, stage: read backwards for
    // capture, forwards for bubbling.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !stopped; ++it) {
        it->node->invokeListeners(event, EventPhase::CAPTURE);
        stopped = event.isPropagationStopped();
    }
    if (!stopped) {
        invokeListeners(event, EventPhase::TARGET);
        stopped = event.isPropagationStopped();
    }
    if (event.bubbles()) {
        for (auto it = ancestors.begin(); it != ancestors.end() && !stopped; ++it) {
            it->node->invokeListeners(event, EventPhase::BUBBLE);
            stopped = event.isPropagationStopped();
        }
    }
    event.phase_ = EventPhase::NONE;
    event.currentTarget_ = nullptr;
    // preventDefault ignores events that are not cancelable, so those give true.
    return !event.isDefaultPrevented();
}

void DisplayObject::dispatchAtTarget(Event& event) {
    const std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    event.beginDispatch(this);
    // Ancestors hear nothing, even if the event bubbles.
    invokeListeners(event, EventPhase::TARGET);
    event.phase_ = EventPhase::NONE;
    event.currentTarget_ = nullptr;
}

}  // namespace zembra
