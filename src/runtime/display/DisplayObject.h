// The base of every node of the display tree. Its transform fields are plain public data, as the
// game parts and the tweens set them directly; everything derived (matrices, boxes, the stage)
// is computed on demand from the fields and the parent links, so there is nothing to keep in sync.
//
// Events: listeners are called in priority order (higher first, then in the order added). A
// listener may add or remove listeners, or take its own object out of the tree and drop the last
// reference to it: a dispatch walks a snapshot of the listeners and holds the objects on its path.
//
// Bounds: getBounds counts invisible descendants too, as the classic engines do; an invisible
// child is often exactly the hit area the art provides (a car's collision box).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class Container;
class Stage;

using ListenerId = std::uint64_t;   // 0 is never a listener: what a refused request returns
using EventListener = std::function<void(Event&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;   // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    // false: touches pass through this object to whatever lies below (its children, if it is a
    // container, still take them unless mouseChildren is false too).
    bool mouseEnabled = true;
    // A hint for the renderer: the art never changes, so it may be drawn once and reused.
    bool cacheAsBitmap = false;

    Container* parent() const { return parent_; }
    // The stage this object is on, or nullptr while it is not on one.
    Stage* stage() const;
    // Takes the object out of its parent, if it has one.
    void removeFromParent();

    // translate · rotate · scale, from this object's space to its parent's.
    Matrix localMatrix() const;
    // From this object's space to stage space (the Stage's own transform fields are not applied:
    // stage space is the design space). Off stage: to the space of the topmost ancestor's parent.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // What this object itself draws, in its own space, children not included. Empty for objects
    // that draw nothing (containers).
    virtual Rect contentBounds() const { return {}; }
    // Axis-aligned box of the content of this object and all its descendants, in the space of
    // `space` (nullptr: stage space). Empty when nothing is drawn.
    Rect getBounds(const DisplayObject* space) const;
    // Whether the stage boxes of the two objects overlap (sharing an edge is not overlapping).
    bool hitTestObject(const DisplayObject& other) const;
    // Whether the stage box contains the point.
    bool hitTestPoint(double stageX, double stageY) const;

    // An empty type or listener is refused (logged) and gives 0. Ids are the object's own: never
    // given twice by one object, and meaningful only to the object that gave them.
    ListenerId addEventListener(std::string_view type, EventListener listener, bool useCapture = false,
                                int priority = 0);
    // Returns whether this object had that listener.
    bool removeEventListener(ListenerId id);
    void removeEventListeners(std::string_view type);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;

    // Sends the event with this object as its target: capture listeners of the ancestors from
    // the stage down to the parent, then every listener of the target (capture ones included),
    // then, if the event bubbles, the non-capture listeners of the ancestors back up. The path is
    // fixed when the dispatch begins. Returns false when a listener prevented the default.
    bool dispatchEvent(Event& event);

    // The kind of object, for tree dumps and lookup errors. Art classes may name themselves.
    virtual const char* typeName() const { return "DisplayObject"; }

    // Where the display tree reports refused input (bad indexes, unknown labels...); without a
    // sink the line is dropped.
    static void setLogSink(LogSink sink);

protected:
    static void logLine(const std::string& line);

    // The children, for the walks that every kind of node shares (bounds, hit tests).
    virtual std::span<const std::shared_ptr<DisplayObject>> childNodes() const { return {}; }
    // Whether the object's own content covers a point given in its own space.
    virtual bool contentContains(Point local) const { return contentBounds().contains(local.x, local.y); }

private:
    friend class Container;
    friend class Stage;

    struct ListenerEntry {
        ListenerId id = 0;
        std::string type;
        EventListener listener;
        bool useCapture = false;
        int priority = 0;
        bool removed = false;
    };

    // Box of this subtree through a matrix that maps this object's space to the wanted one.
    Rect boundsUnder(const Matrix& toSpace) const;
    // Whether anything visible in this subtree draws at the stage point.
    bool drawsAt(const Matrix& toStage, Point stagePoint) const;
    // The object that takes a touch at the stage point, or nullptr.
    virtual DisplayObject* pickAt(const Matrix& toStage, Point stagePoint);
    virtual Stage* stageSelf() const { return nullptr; }

    // Calls this object's listeners for the phase, with this object as current target.
    void invokeListeners(Event& event, EventPhase phase);
    // Sends a broadcast event (enter frame, added or removed) to this object alone.
    void dispatchAtTarget(Event& event);

    // Where the object stands in a removed-from-stage round under way: each object must hear
    // its removal once, even when handlers remove parts of the subtree in the middle of it.
    enum class RemovalNotice : std::uint8_t { NONE, PENDING, SENT };

    Container* parent_ = nullptr;
    std::vector<std::shared_ptr<ListenerEntry>> listeners_;
    RemovalNotice removalNotice_ = RemovalNotice::NONE;
    std::uint32_t nextListenerId_ = 1;   // in the padding after the notice
};

}  // namespace zembra
