/*
 * Finds the objects on the stage that the keyboard can focus and picks the next one for a key.
 * onStage walks the tree, drops surfaces and whatever a press cannot reach, and sorts the rest;
 * toward then chooses from such a list by geometry, stepFrom by position in it. No state is kept
 * between calls, so a list describes the stage as it was when built, while toward measures the
 * boxes afresh.
 */
#include "runtime/display/Pressables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"

namespace zembra {

namespace {

// Samples across a box, beyond its centre, where a press may land on a control.
constexpr int GRID = 5;
// A control larger than this share of the stage is a surface, not a button.
constexpr double MAX_SHARE_OF_STAGE = 0.5;

struct Found {
    std::shared_ptr<DisplayObject> object;
    bool holdsControls = false;
};

// Depth first, in drawing order; returns whether anything below `object` (itself included)
// hears presses, so a parent learns it holds controls.
bool collect(const std::shared_ptr<DisplayObject>& object, std::vector<Found>& out) {
    // A hidden object ends the walk for its whole subtree, so descendants need no check of their
    // parents.
    if (!object || !object->visible) return false;
    const bool self = Pressables::isControl(*object);
    // An index, not a reference: the recursion appends to the same vector and may reallocate it.
    const std::size_t at = out.size();
    if (self) out.push_back({object, false});
    bool below = false;
    if (const auto* container = dynamic_cast<const Container*>(object.get()); container && container->mouseChildren) {
        // collect stands left of the ||, or the first child with a control would short-circuit the
        // rest and its later siblings would go unlisted.
        for (const auto& child : container->children()) below = collect(child, out) || below;
    }
    if (self) out[at].holdsControls = below;
    return self || below;
}

Point centreOf(const Rect& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

bool reaches(Stage& stage, const DisplayObject& control, Point p) {
    // Climbing from the object hit lets a press on a label inside the control count. hitTarget
    // ignores touch reach, so a near miss does not.
    for (const DisplayObject* o = stage.hitTarget(p.x, p.y); o != nullptr; o = o->parent()) {
        if (o == &control) return true;
    }
    return false;
}

}  // namespace

bool Pressables::isControl(const DisplayObject& object) {
    return object.mouseEnabled &&
           (object.hasEventListener(EventType::CLICK) || object.hasEventListener(EventType::POINTER_DOWN));
}

std::optional<Point> Pressables::pressPoint(Stage& stage, const DisplayObject& control) {
    if (control.stage() != &stage) return std::nullopt;
    const Rect box = control.getBounds(nullptr);
    const Rect onStage{0, 0, static_cast<double>(STAGE_WIDTH), static_cast<double>(STAGE_HEIGHT)};
    if (!box.intersects(onStage)) return std::nullopt;
    const Point centre = centreOf(box);
    if (onStage.contains(centre.x, centre.y) && reaches(stage, control, centre)) return centre;
    for (int row = 0; row < GRID; ++row) {
        for (int col = 0; col < GRID; ++col) {
            // Samples sit in the middle of each cell, clear of the edges: a box 100 wide from x =
            // 0 is tried at 10, 30, 50, 70 and 90.
            const Point p{box.x + box.width * (col + 0.5) / GRID, box.y + box.height * (row + 0.5) / GRID};
            if (onStage.contains(p.x, p.y) && reaches(stage, control, p)) return p;
        }
    }
    return std::nullopt;
}

Pressables::List Pressables::onStage(Stage& stage) {
    std::vector<Found> found;
    for (const auto& child : stage.children()) collect(child, found);
    const double stageArea = static_cast<double>(STAGE_WIDTH) * STAGE_HEIGHT;
    List controls;
    for (const Found& f : found) {
        if (f.holdsControls) continue;
        const Rect box = f.object->getBounds(nullptr);
        // The limit is 307200 square units of the stage's 614400, measured on the full box, parts
        // beyond the stage included.
        if (box.isEmpty() || box.width * box.height > MAX_SHARE_OF_STAGE * stageArea) continue;
        // Comes last because it can cost 26 hit tests for one control.
        if (!pressPoint(stage, *f.object)) continue;
        controls.push_back(f.object);
    }
    readingOrder(controls);
    return controls;
}

void Pressables::readingOrder(List& controls) {
    struct Placed {
        std::shared_ptr<DisplayObject> object;
        Rect box;
        int row = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(controls.size());
    for (auto& c : controls) placed.push_back({c, c->getBounds(nullptr), 0});
    // Stable, so controls at the very same place keep their drawing order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return centreOf(a.box).y < centreOf(b.box).y; });
    int row = 0;
    double rowY = 0, rowHalf = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const double y = centreOf(placed[i].box).y;
        // Measured from the row's first control, not the previous one, so a slanting line cannot
        // drift into one row. With a first centre at 100 and height 40, a centre at 115 joins the
        // row and one at 125 starts the next.
        if (i == 0 || y - rowY > rowHalf) {
            if (i > 0) ++row;
            rowY = y;
            rowHalf = placed[i].box.height / 2;
        }
        placed[i].row = row;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.row != b.row) return a.row < b.row;
        return centreOf(a.box).x < centreOf(b.box).x;
    });
    for (std::size_t i = 0; i < placed.size(); ++i) controls[i] = std::move(placed[i].object);
}

std::shared_ptr<DisplayObject> Pressables::toward(const List& controls, const DisplayObject& from, NavKey arrow) {
    const Point a = centreOf(from.getBounds(nullptr));
    std::shared_ptr<DisplayObject> best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const auto& c : controls) {
        if (c.get() == &from) continue;
        const Point b = centreOf(c->getBounds(nullptr));
        const double dx = b.x - a.x, dy = b.y - a.y;
        double along = 0, aside = 0;
        switch (arrow) {
            case NavKey::Up: along = -dy; aside = dx; break;
            case NavKey::Down: along = dy; aside = dx; break;
            case NavKey::Left: along = -dx; aside = dy; break;
            case NavKey::Right: along = dx; aside = dy; break;
            default: return nullptr;
        }
        // Ahead means more ahead than aside: a control up and far to the right is not "up".
        if (along <= 1 || std::abs(aside) > along * 2) continue;
        // 100 straight ahead costs 100, while 60 ahead and 30 aside costs 120 and loses. On equal
        // cost the earlier in the list stays.
        const double cost = along + 2 * std::abs(aside);
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

std::shared_ptr<DisplayObject> Pressables::stepFrom(const List& controls, const DisplayObject* from, int delta) {
    if (controls.empty()) return nullptr;
    const auto n = static_cast<long>(controls.size());
    const auto it = std::find_if(controls.begin(), controls.end(), [from](const auto& c) { return c.get() == from; });
    if (it == controls.end()) return delta >= 0 ? controls.front() : controls.back();
    // The added n keeps the remainder from going negative: with 4 controls, index 0 and delta -5,
    // 0 - 1 + 4 gives 3, the last.
    const long i = ((it - controls.begin()) + delta % n + n) % n;
    return controls[static_cast<std::size_t>(i)];
}

}  // namespace zembra
