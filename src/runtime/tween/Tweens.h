// Moves display objects over time: property tweens, the car's soft Bézier path tween and delayed
// calls, all driven by one Clock and stepped once per frame by update(). Completion and update
// callbacks may kill tweens, start new ones or remove and destroy the very object being moved,
// so each update walks the entries that existed when it began, holds targets weakly (a tween
// whose object is gone is dropped without a word) and frees killed entries only when it ends.
//
// Time is kept per entry, so pauseAll freezes what runs now while tweens started afterwards (a
// screen opened over a paused board) still play. A tween's final update writes exactly its end
// values before its completion runs, and the finished tween no longer counts by then.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/time/Clock.h"
#include "runtime/time/LogSink.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/SoftBezierPath.h"
#include "runtime/tween/TweenProps.h"

namespace zembra {

using TweenId = std::uint64_t;   // 0 is never a tween: what a refused request returns
// The owner of a tween or delayed call (the board, a screen, the shell's overlays); 0 is the
// engine's own group, for entries made straight on Tweens.
using TweenGroupId = std::uint32_t;

class TweenGroup;

class Tweens {
public:
    using Callback = std::function<void()>;

    explicit Tweens(Clock& clock);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    // Moves the given properties to their values in `seconds`. Start values are read when the
    // tween starts (at once, or after its delay), and starting takes those properties from any
    // other tween of the same object.
    TweenId to(const std::shared_ptr<DisplayObject>& target, double seconds, const TweenProps& props,
               Ease ease = Ease::QuadOut, Callback onComplete = {}, Callback onUpdate = {},
               double delaySeconds = 0);

    // Drives the object from where it stands along the soft path through `points`, evenly by
    // length, the ease mapping time to the fraction of the length travelled; it ends exactly on
    // the last point. With autoRotate the rotation is the heading of the curve, in (-180, 180]
    // (0 = +x, 90 = +y), kept as it was wherever the curve has no direction. It owns x and y
    // (and rotation with autoRotate); a later tween taking x or y ends it.
    TweenId bezierTo(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<Point> points,
                     Ease ease = Ease::QuadOut, bool autoRotate = true, Callback onComplete = {},
                     Callback onUpdate = {});

    // Runs fn after `seconds`; with 0 or less at the next update, never from inside this call.
    TweenId delayedCall(double seconds, Callback fn);

    // One frame: advances every entry by the clock time since it last moved.
    void update();

    void pauseAll();
    void resumeAll();
    // Kills every tween and delayed call; no callbacks run.
    void killAll();
    // The same for one owner's entries only.
    void pauseAll(TweenGroupId group);
    void resumeAll(TweenGroupId group);
    void killAll(TweenGroupId group);
    bool anyRunning(TweenGroupId group) const;
    std::size_t count(TweenGroupId group) const;
    // A fresh owner id, never 0 and never handed out twice.
    TweenGroupId newGroup() { return nextGroup_++; }
    void killTweensOf(const DisplayObject& target);
    // A tween or a delayed call; returns whether it was still there.
    bool kill(TweenId id);
    // Only a delayed call; a tween id is left alone.
    bool killDelayedCall(TweenId id);

    // Every live tween of the object, waiting, paused or moving.
    std::vector<TweenId> getTweensOf(const DisplayObject& target) const;
    // Whether a tween moves the object now (started and not paused).
    bool isTweening(const DisplayObject& target) const;
    // Whether any tween or delayed call is still to finish, paused ones included.
    bool anyRunning() const;
    // Whether a tween or delayed call is live and not paused: the next update changes something.
    bool anyMoving() const;
    std::size_t count() const;

    // One line per live entry (target name, properties, time left), for the test watchdog.
    std::string describe() const;

    void setLogSink(LogSink sink) { log_ = std::move(sink); }

private:
    friend class TweenGroup;
    enum Prop { X, Y, SCALE_X, SCALE_Y, ROTATION, ALPHA, PROP_COUNT };
    enum class Kind { Property, Path, Call };
    struct Entry {
        TweenId id = 0;
        TweenGroupId group = 0;
        Kind kind = Kind::Call;
        std::weak_ptr<DisplayObject> target;
        const DisplayObject* raw = nullptr;   // identity only, never dereferenced
        double durationMs = 0;
        double delayMs = 0;
        double elapsedMs = 0;
        double lastSeenMs = 0;
        Ease ease = Ease::QuadOut;
        bool started = false;
        bool paused = false;
        bool killed = false;
        unsigned mask = 0;   // properties this tween still owns
        std::array<double, PROP_COUNT> from{};
        std::array<double, PROP_COUNT> to{};
        std::vector<Point> controls;           // until the path is built at start
        std::optional<SoftBezierPath> path;
        bool autoRotate = false;
        Callback onComplete;
        Callback onUpdate;
    };

    static double DisplayObject::*field(int prop);
    static bool sameTarget(const Entry& a, const Entry& b);
    static bool isTargetOf(const Entry& e, const DisplayObject& target);

    Entry& add(Kind kind, const std::shared_ptr<DisplayObject>& target, double seconds, double delaySeconds,
               const char* what);
    double sanitizeSeconds(double seconds, const char* what) const;
    void begin(Entry& e, DisplayObject& target);
    void step(Entry& e, double now);
    void render(Entry& e, DisplayObject& target, double fraction, bool done);
    void killEntry(Entry& e);
    // The bulk operations, over every entry (no group) or one owner's.
    static bool inGroup(const Entry& e, std::optional<TweenGroupId> group);
    void pauseWhere(std::optional<TweenGroupId> group);
    void resumeWhere(std::optional<TweenGroupId> group);
    void killWhere(std::optional<TweenGroupId> group);
    std::size_t countWhere(std::optional<TweenGroupId> group) const;
    void sweep();
    bool isLive(const Entry& e) const;

    Clock& clock_;
    LogSink log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    TweenId nextId_ = 1;
    TweenGroupId nextGroup_ = 1;
    TweenGroupId adding_ = 0;   // the owner of entries made now (set by TweenGroup)
    bool updating_ = false;
};

}  // namespace zembra
