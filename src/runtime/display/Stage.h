// The root of the display tree: 640 x 960 design units, which the platform scales uniformly to
// the window. The loop calls tick() once per frame (60 fps), and the platform (or a test, or the
// scenario runner) injects the pointer in stage coordinates together with the time, which the
// stage needs to tell a swipe from a slow drag.
//
// A touch goes to the topmost visible, mouseEnabled object that draws under the point (the
// stage itself when none does) and then captures and bubbles like any event. The object pressed
// is remembered weakly: a press target removed before the release gets no click, and a swipe
// whose press target has left the stage is reported to the stage instead.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Container.h"

namespace zembra {

class Clip;

inline constexpr int STAGE_WIDTH = 640;
inline constexpr int STAGE_HEIGHT = 960;
inline constexpr int FRAME_RATE = 60;

class Stage : public Container {
public:
    // A swipe: at least this much horizontal travel, at least twice the vertical travel,
    // within this time from press to release.
    static constexpr double SWIPE_MIN_DISTANCE = 100;
    static constexpr double SWIPE_MAX_MS = 500;

    Stage();

    // One frame: advances every playing clip on the stage by one frame, then sends ENTER_FRAME
    // to every object on the stage that listens, parents before children. Both rounds walk the
    // tree as it was when the tick began; objects that leave the stage meanwhile are skipped.
    void tick();

    // The time of the pointer events that follow, in milliseconds.
    void setNow(double ms);
    double now() const { return nowMs_; }

    // Pointer input in stage coordinates. Coordinates that are not finite numbers are ignored
    // (logged). POINTER_UP goes to the object under the finger; CLICK follows when that is the
    // object pressed; a swipe follows that.
    void pointerDown(double px, double py, int pointerId = 0);
    void pointerMove(double px, double py, int pointerId = 0);
    void pointerUp(double px, double py, int pointerId = 0);

    // A turn of the mouse wheel with the pointer at the point (notches; positive dy scrolls up),
    // sent as a WheelEvent to the object under it. Amounts or points that are not finite are
    // ignored (logged).
    void wheel(double px, double py, double dx, double dy);

    // The object a touch at the point would go to: never null, the stage when nothing is hit.
    DisplayObject* hitTarget(double px, double py);
    // A fingertip's reach, in stage units (0, the default: none). A press or release that lands
    // on nothing taking presses goes to the nearest object that does within this distance, so a
    // small control is as easy to hit as a finger-sized one. Not finite or negative: none.
    void setTouchReach(double stageUnits);
    double touchReach() const { return reach_; }
    // The object a press at the point goes to, reach included.
    DisplayObject* pressTarget(double px, double py);
    bool isPointerDown(int pointerId = 0) const;
    // Where the pointer was last seen (any pointer), in stage coordinates.
    Point pointerPosition() const { return pointer_; }

    const char* typeName() const override { return "Stage"; }

private:
    struct Press;
    // Where a release goes: pressTarget, or the object pressed when it is within reach.
    DisplayObject* releaseTarget(double px, double py, const Press* press);
    // Whether the object or one of its parents below `below` (excluded; null: all of them)
    // hears presses or clicks.
    static bool takesPresses(const DisplayObject* object, const DisplayObject* below);
    // Whether a touch on hit may go to near instead: near takes presses below what the two
    // share, hit does not.
    static bool reachesPast(const DisplayObject* hit, const DisplayObject* near);

    struct Press {
        int pointerId = 0;
        std::weak_ptr<DisplayObject> target;
        DisplayObject* targetRaw = nullptr;   // identity; only used while `target` (or the stage) lives
        Point start;
        double startMs = 0;
    };

    Stage* stageSelf() const override { return const_cast<Stage*>(this); }
    // The pressed object if it still exists and is on this stage.
    DisplayObject* livePressTarget(const Press& press) const;
    bool acceptPoint(double px, double py, const char* what) const;

    std::vector<Press> presses_;
    std::vector<std::shared_ptr<Clip>> tickClips_;              // reused each tick
    std::vector<std::shared_ptr<DisplayObject>> tickListeners_; // reused each tick
    double nowMs_ = 0;
    double reach_ = 0;
    Point pointer_;
    bool ticking_ = false;
};

}  // namespace zembra
