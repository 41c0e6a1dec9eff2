/*
 * Keeps one list of heap-allocated entries and moves them along by clock time. The requests append
 * an entry through add(); update() passes the entries to step(), which waits out a delay, lets
 * begin() read the start values and take properties from rival tweens, and has render() write the
 * object's fields before the callbacks run. Killing only sets a flag, and sweep() erases flagged
 * entries but does nothing while updating_ is set, so an entry outlives the callbacks it is
 * running. A group is just a filter over the same list.
 */
#include "runtime/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

namespace zembra {

namespace {

// Clock steps are sums of frame times; a hair of rounding must not cost a whole extra frame.
constexpr double TIME_EPSILON_MS = 1e-6;

constexpr unsigned bit(int prop) { return 1u << prop; }

// Indexed by Prop, so the order must match that enum, as must the tables in field() and to().
const char* const PROP_NAMES[] = {"x", "y", "scaleX", "scaleY", "rotation", "alpha"};

// Overdue times are shown as zero: 1500 ms gives "1.500 s", and -20 ms gives "0.000 s".
std::string formatSeconds(double ms) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << std::max(0.0, ms) / 1000.0 << " s";
    return text.str();
}

}  // namespace

Tweens::Tweens(Clock& clock) : clock_(clock) {}

Tweens::~Tweens() = default;

// Pointers to members let the loops in begin() and render() treat the properties alike. prop must
// lie below PROP_COUNT; it is not checked here.
double DisplayObject::*Tweens::field(int prop) {
    static constexpr double DisplayObject::*FIELDS[PROP_COUNT] = {
        &DisplayObject::x,        &DisplayObject::y,        &DisplayObject::scaleX,
        &DisplayObject::scaleY,   &DisplayObject::rotation, &DisplayObject::alpha};
    return FIELDS[prop];
}

// Comparing owners both ways finds out whether the two weak pointers share a control block. That
// still works after the object has died, when lock() could no longer tell.
bool Tweens::sameTarget(const Entry& a, const Entry& b) {
    return a.raw == b.raw && !a.target.owner_before(b.target) && !b.target.owner_before(a.target);
}

bool Tweens::isTargetOf(const Entry& e, const DisplayObject& target) {
    if (e.kind == Kind::Call || e.raw != &target) return false;
    // The address alone could belong to a newer object; the owner tells them apart.
    const std::weak_ptr<const DisplayObject> weak = target.weak_from_this();
    return !e.target.owner_before(weak) && !weak.owner_before(e.target);
}

// The kind is tested first because a call has no target, and its empty weak pointer would count as
// expired. A tween whose object has died is already not live here, though its entry stays until an
// update drops it.
bool Tweens::isLive(const Entry& e) const {
    return !e.killed && (e.kind == Kind::Call || !e.target.expired());
}

// Negative, infinite and NaN times become 0 and are logged, so the entry is due at once instead of
// never ending or spoiling the sums in step().
double Tweens::sanitizeSeconds(double seconds, const char* what) const {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    logTo(log_, std::string("Tweens: ") + what + " of " + std::to_string(seconds) + " s taken as 0");
    return 0;
}

// The returned reference stays good when entries_ grows, because the vector holds pointers and the
// entry itself does not move. It ends when a sweep erases the entry.
Tweens::Entry& Tweens::add(Kind kind, const std::shared_ptr<DisplayObject>& target, double seconds,
                           double delaySeconds, const char* what) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    // TweenGroup sets adding_ around its own requests; outside such a scope it is 0, the engine's
    // own group.
    e->group = adding_;
    e->kind = kind;
    if (target) {
        e->target = target;
        e->raw = target.get();
    }
    e->durationMs = sanitizeSeconds(seconds, what) * 1000.0;
    e->delayMs = sanitizeSeconds(delaySeconds, "delay") * 1000.0;
    // Counting starts now, so the first step adds only the time since the request, not the whole
    // clock reading.
    e->lastSeenMs = clock_.now();
    entries_.push_back(std::move(e));
    return *entries_.back();
}

TweenId Tweens::to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenProps& props,
                   Ease ease, Callback onComplete, Callback onUpdate, double delaySeconds) {
    if (!target) {
        logTo(log_, "Tweens: to() without a target; nothing tweened");
        return 0;
    }
    Entry& e = add(Kind::Property, target, seconds, delaySeconds, "duration");
    const std::optional<double> wanted[PROP_COUNT] = {props.x,        props.y,        props.scaleX,
                                                     props.scaleY,   props.rotation, props.alpha};
    // Values that are not finite are skipped one by one, and the rest still move. If none is left
    // the mask stays 0, yet the entry runs its full time and its callbacks are still called.
    for (int p = 0; p < PROP_COUNT; ++p) {
        if (!wanted[p]) continue;
        if (!std::isfinite(*wanted[p])) {
            logTo(log_, std::string("Tweens: ") + PROP_NAMES[p] + " of '" + target->name +
                            "' is not a number; left out");
            continue;
        }
        e.mask |= bit(p);
        e.to[static_cast<std::size_t>(p)] = *wanted[p];
    }
    e.ease = ease;
    e.onComplete = std::move(onComplete);
    e.onUpdate = std::move(onUpdate);
    // Without a delay the start values are read and the rivals lose their properties within this
    // call, though the object's fields are first written by the next update. With a delay, step()
    // calls begin() once the wait is over.
    if (e.delayMs <= 0) begin(e, *target);
    return e.id;
}

TweenId Tweens::bezierTo(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<Point> points,
                         Ease ease, bool autoRotate, Callback onComplete, Callback onUpdate) {
    if (!target) {
        logTo(log_, "Tweens: bezierTo() without a target; nothing tweened");
        return 0;
    }
    if (points.empty()) {
        logTo(log_, "Tweens: bezierTo() of '" + target->name + "' without points; it stands still");
    }
    // The entry is made even for an empty list of points, so its time still runs and its
    // completion is still called.
    Entry& e = add(Kind::Path, target, seconds, 0, "duration");
    e.mask = bit(X) | bit(Y) | (autoRotate ? bit(ROTATION) : 0u);
    // The points must be stored before begin(), which builds the path from them.
    e.controls = std::move(points);
    e.autoRotate = autoRotate;
    e.ease = ease;
    e.onComplete = std::move(onComplete);
    e.onUpdate = std::move(onUpdate);
    begin(e, *target);
    return e.id;
}

// The function is kept as onComplete and the time as the delay. A negative time is quietly turned
// into 0 before add(), while NaN or infinity passes through and is logged there.
TweenId Tweens::delayedCall(double seconds, Callback fn) {
    if (!fn) {
        logTo(log_, "Tweens: delayedCall() without a function; nothing scheduled");
        return 0;
    }
    // A call is an entry whose delay is its whole life.
    Entry& e = add(Kind::Call, nullptr, 0, std::isfinite(seconds) && seconds < 0 ? 0 : seconds, "call");
    e.onComplete = std::move(fn);
    return e.id;
}

void Tweens::begin(Entry& e, DisplayObject& target) {
    for (int p = 0; p < PROP_COUNT; ++p) {
        // Read at the start and not at the request, so a delayed tween sets out from wherever the
        // object stands by then.
        if (e.mask & bit(p)) e.from[static_cast<std::size_t>(p)] = target.*field(p);
    }
    if (e.kind == Kind::Path) {
        // The path can only be built now, since its first point is the object's position at the
        // start.
        e.path.emplace(Point{target.x, target.y}, e.controls);
        e.controls.clear();
    }
    e.started = true;
    if (e.mask == 0) return;
    // The newest tween of a property wins; one left with nothing to move is dropped.
    for (const auto& other : entries_) {
        Entry& o = *other;
        // Tweens still waiting are passed over: they own nothing yet and will take their
        // properties when they begin. Those with an empty mask only keep time, so a newcomer does
        // not end them.
        if (&o == &e || o.killed || !o.started || o.kind == Kind::Call || o.mask == 0) continue;
        if (!sameTarget(o, e)) continue;
        // With x as bit 1 and y as bit 2, a new x tween leaves an older x and y tween with 3 & ~1
        // = 2, so the older one goes on moving y.
        o.mask &= ~e.mask;
        // A path needs both coordinates to follow its curve, so losing either ends it. Losing only
        // the rotation does not: it goes on moving the object without turning it.
        const bool pathLostItsWay = o.kind == Kind::Path && (o.mask & (bit(X) | bit(Y))) != (bit(X) | bit(Y));
        if (o.mask == 0 || pathLostItsWay) killEntry(o);
    }
}

// The mask is read again on each call, so a property taken by a newer tween is no longer written
// here.
void Tweens::render(Entry& e, DisplayObject& target, double fraction, bool done) {
    if (e.kind == Kind::Path) {
        const SoftBezierPath::Sample s = e.path->sampleAt(done ? 1.0 : fraction);
        if (e.mask & bit(X)) target.x = s.position.x;
        if (e.mask & bit(Y)) target.y = s.position.y;
        if ((e.mask & bit(ROTATION)) && s.headingDegrees) target.rotation = *s.headingDegrees;
        return;
    }
    for (int p = 0; p < PROP_COUNT; ++p) {
        if (!(e.mask & bit(p))) continue;
        const auto i = static_cast<std::size_t>(p);
        // From 10 to 30 at fraction 0.25 gives 15. The last step copies the end value, as the sum
        // could miss it by rounding.
        target.*field(p) = done ? e.to[i] : e.from[i] + (e.to[i] - e.from[i]) * fraction;
    }
}

// A paused entry leaves before its times are touched; the time it stood still is discarded when
// resumeWhere() sets lastSeenMs.
void Tweens::step(Entry& e, double now) {
    if (e.paused) return;
    e.elapsedMs += now - e.lastSeenMs;
    e.lastSeenMs = now;

    if (e.kind == Kind::Call) {
        if (e.elapsedMs + TIME_EPSILON_MS < e.delayMs) return;
        // Moved out and killed before it runs, so a function that asks count() or anyRunning()
        // does not find its own call still pending.
        Callback fn = std::move(e.onComplete);
        killEntry(e);
        fn();
        return;
    }

    // Held for the callbacks: the object may be removed from the tree in one of them.
    const std::shared_ptr<DisplayObject> target = e.target.lock();
    if (!target) {
        killEntry(e);
        return;
    }
    if (!e.started) {
        if (e.elapsedMs + TIME_EPSILON_MS < e.delayMs) return;
        // Time beyond the delay goes into the motion: with a delay of 100 ms and 116 ms elapsed,
        // the tween starts 16 ms in. The clamp covers a start that the epsilon let through a hair
        // early.
        e.elapsedMs = std::max(0.0, e.elapsedMs - e.delayMs);
        begin(e, *target);
    }

    // At 125 of 500 ms the ease gets 0.25. With a duration of 0 an elapsed time of 0 is already
    // done, so the division below is not reached.
    const bool done = e.elapsedMs + TIME_EPSILON_MS >= e.durationMs;
    render(e, *target, done ? 1.0 : ease(e.ease, e.elapsedMs / e.durationMs), done);
    if (e.onUpdate) e.onUpdate();
    // onUpdate may have killed this very tween, and then its completion must not run. On the last
    // step onUpdate comes before the completion.
    if (e.killed || !done) return;
    // Gone before its completion runs, so the completion sees it neither tweening nor counted.
    Callback fn = std::move(e.onComplete);
    killEntry(e);
    if (fn) fn();
}

void Tweens::update() {
    if (updating_) {
        logTo(log_, "Tweens: update() called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    const double now = clock_.now();
    // Entries added by callbacks wait for the next update; killed ones stay allocated until the
    // sweep, so a callback that kills its own tween is still running on valid memory.
    const std::size_t n = entries_.size();
    // Walked by index because a callback may add entries and make the vector reallocate, which
    // would break iterators. The entry pointer taken below survives that.
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        // An entry killed by an earlier callback in this same pass is skipped and gets no
        // callbacks of its own.
        if (!e->killed) step(*e, now);
    }
    // Cleared before the sweep, which would otherwise return without erasing.
    updating_ = false;
    sweep();
}

void Tweens::killEntry(Entry& e) {
    // Its callbacks may be running right now; they are freed with the entry at the sweep.
    e.killed = true;
}

void Tweens::sweep() {
    if (updating_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->killed; });
}

bool Tweens::inGroup(const Entry& e, std::optional<TweenGroupId> group) {
    return !group || e.group == *group;
}

void Tweens::pauseWhere(std::optional<TweenGroupId> group) {
    const double now = clock_.now();
    for (const auto& e : entries_) {
        // Entries already paused are skipped, or a second pause would add the time they have stood
        // still.
        if (e->killed || e->paused || !inGroup(*e, group)) continue;
        // Time up to the pause counts; none after it until resumeAll.
        e->elapsedMs += now - e->lastSeenMs;
        e->lastSeenMs = now;
        e->paused = true;
    }
}

void Tweens::resumeWhere(std::optional<TweenGroupId> group) {
    const double now = clock_.now();
    for (const auto& e : entries_) {
        if (!e->paused || !inGroup(*e, group)) continue;
        e->paused = false;
        // Drops the paused span: an entry paused at 1000 ms and resumed at 5000 ms goes on with
        // the elapsed time it had.
        e->lastSeenMs = now;
    }
}

// Only flags are set inside the loop, so the list does not change under it; the erasing waits for
// sweep(), or for the end of the update when called from a callback.
void Tweens::killWhere(std::optional<TweenGroupId> group) {
    for (const auto& e : entries_) {
        if (inGroup(*e, group)) killEntry(*e);
    }
    sweep();
}

std::size_t Tweens::countWhere(std::optional<TweenGroupId> group) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
        return inGroup(*e, group) && isLive(*e);
    }));
}

// No group means the whole list. Group 0 is different: it selects only the entries made straight
// on the engine.
void Tweens::pauseAll() { pauseWhere(std::nullopt); }
void Tweens::resumeAll() { resumeWhere(std::nullopt); }
void Tweens::killAll() { killWhere(std::nullopt); }
void Tweens::pauseAll(TweenGroupId group) { pauseWhere(group); }
void Tweens::resumeAll(TweenGroupId group) { resumeWhere(group); }
void Tweens::killAll(TweenGroupId group) { killWhere(group); }
bool Tweens::anyRunning(TweenGroupId group) const { return countWhere(group) > 0; }
std::size_t Tweens::count(TweenGroupId group) const { return countWhere(group); }

// Waiting and paused tweens go too. Delayed calls stay, since isTargetOf() turns them down.
void Tweens::killTweensOf(const DisplayObject& target) {
    for (const auto& e : entries_) {
        if (!e->killed && isTargetOf(*e, target)) killEntry(*e);
    }
    sweep();
}

bool Tweens::kill(TweenId id) {
    for (const auto& e : entries_) {
        if (e->id == id && !e->killed) {
            killEntry(*e);
            // The sweep may erase from the list being walked, so the loop must be left right after
            // it.
            sweep();
            return true;
        }
    }
    return false;
}

bool Tweens::killDelayedCall(TweenId id) {
    for (const auto& e : entries_) {
        if (e->id == id && !e->killed) {
            // Ids are shared by tweens and calls, so a match of the wrong kind settles the answer.
            if (e->kind != Kind::Call) return false;
            killEntry(*e);
            sweep();
            return true;
        }
    }
    return false;
}

std::vector<TweenId> Tweens::getTweensOf(const DisplayObject& target) const {
    std::vector<TweenId> ids;
    for (const auto& e : entries_) {
        if (isLive(*e) && isTargetOf(*e, target)) ids.push_back(e->id);
    }
    return ids;
}

bool Tweens::isTweening(const DisplayObject& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
        return isLive(*e) && e->started && !e->paused && isTargetOf(*e, target);
    });
}

bool Tweens::anyRunning() const { return countWhere(std::nullopt) > 0; }
std::size_t Tweens::count() const { return countWhere(std::nullopt); }

bool Tweens::anyMoving() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::unique_ptr<Entry>& e) { return isLive(*e) && !e->paused; });
}

std::string Tweens::describe() const {
    std::string out;
    const double now = clock_.now();
    for (const auto& ep : entries_) {
        const Entry& e = *ep;
        if (!isLive(e)) continue;
        // Adds the time since the last step without storing it, so the figures are right between
        // updates too.
        const double elapsed = e.elapsedMs + (e.paused ? 0 : now - e.lastSeenMs);
        out.append("#").append(std::to_string(e.id)).append(" ");
        double left = 0;
        if (e.kind == Kind::Call) {
            out.append("delayed call");
            left = e.delayMs - elapsed;
        } else {
            const std::shared_ptr<DisplayObject> target = e.target.lock();
            const std::string name = target ? target->name : std::string();
            out.append("'").append(name.empty() ? "(unnamed)" : name).append("'");
            if (e.kind == Kind::Path) out.append(" path");
            for (int p = 0; p < PROP_COUNT; ++p) {
                if (e.mask & bit(p)) out.append(" ").append(PROP_NAMES[p]);
            }
            out.append(" ").append(easeName(e.ease));
            // Before the start, the rest of the delay counts as well: delay 200, elapsed 50 and
            // duration 300 give 150 + 300 = 450 ms. Once started, elapsedMs no longer includes the
            // delay.
            left = e.started ? e.durationMs - elapsed : e.delayMs - elapsed + e.durationMs;
            if (!e.started) out.append(", waiting ").append(formatSeconds(e.delayMs - elapsed));
        }
        out.append(", ").append(formatSeconds(left)).append(" left");
        if (e.paused) out.append(" (paused)");
        out.append("\n");
    }
    return out;
}

}  // namespace zembra
