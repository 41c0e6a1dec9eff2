#include "runtime/display/TreeDump.h"

#include <cmath>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {

namespace {

constexpr double SINGULAR = 1e-12;   // as the hit tests: a collapsed transform draws nothing

// The stage picks among its children whatever its own fields say.
bool isStage(const DisplayObject& object) { return dynamic_cast<const Stage*>(&object) != nullptr; }

bool takesWhole(const DisplayObject& object) {
    const auto* container = dynamic_cast<const Container*>(&object);
    return container && !container->mouseChildren && !isStage(object);
}

bool shownForPress(const DisplayObject& object) { return object.visible || isStage(object); }

bool listensForPointer(const DisplayObject& object) {
    if (isStage(object)) return false;
    for (std::string_view type : {EventType::POINTER_DOWN, EventType::POINTER_MOVE, EventType::POINTER_UP,
                                  EventType::CLICK, EventType::SWIPE}) {
        if (object.hasEventListener(type)) return true;
    }
    return false;
}

// What the ancestors of an object decide for it.
struct Above {
    Matrix toStage;              // the object's own space to stage space
    bool shown = true;           // every ancestor visible
    bool listened = false;       // an ancestor listens
    bool underWhole = false;     // an ancestor takes presses as a whole ...
    bool wholeReaches = false;   // ... and a press it takes reaches a listener
};

// What an object's subtree tells its parent.
struct Below {
    Rect bounds;
    bool draws = false;     // something visible in it draws, under a transform that has not collapsed
    bool targets = false;   // something in it can be the target of a press
};

Below dumpNode(const DisplayObject& object, const Above& above, bool onStage, nlohmann::json& node) {
    node = {{"name", object.name}, {"type", object.typeName()}, {"visible", object.visible}, {"x", object.x}, {"y", object.y}};
    if (const auto* clip = dynamic_cast<const Clip*>(&object)) {
        node["frame"] = clip->currentFrame();
        if (const std::string& label = clip->currentLabel(); !label.empty()) node["label"] = label;
    }
    if (const auto* field = dynamic_cast<const TextField*>(&object)) node["text"] = field->text;

    const bool seen = shownForPress(object);
    const bool collapsed = std::abs(above.toStage.determinant()) < SINGULAR;
    const Rect own = object.contentBounds();
    const bool whole = !above.underWhole && takesWhole(object);
    const bool listens = above.listened || listensForPointer(object);

    Below below;
    below.bounds = above.toStage.apply(own);
    below.draws = seen && !collapsed && !own.isEmpty();
    bool childTargets = false;
    if (const auto* container = dynamic_cast<const Container*>(&object)) {
        Above inner;
        inner.shown = above.shown && seen;
        inner.listened = listens;
        inner.underWhole = above.underWhole || whole;
        inner.wholeReaches = above.underWhole ? above.wholeReaches : (whole && object.mouseEnabled && listens);
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : container->children()) {
            inner.toStage = above.toStage * child->localMatrix();
            nlohmann::json childNode;
            const Below sub = dumpNode(*child, inner, onStage, childNode);
            children.push_back(std::move(childNode));
            below.bounds = below.bounds.united(sub.bounds);
            below.draws = below.draws || (seen && sub.draws);
            childTargets = childTargets || sub.targets;
        }
        node["children"] = std::move(children);
    }
    if (whole) {
        below.targets = seen && object.mouseEnabled && below.draws;
    } else {
        const bool selfTarget = seen && object.mouseEnabled && !collapsed && !own.isEmpty();
        below.targets = seen && (selfTarget || childTargets);
    }

    bool interactive = false;
    if (onStage && above.shown && seen && below.draws) {
        if (above.underWhole) interactive = above.wholeReaches;
        else if (whole) interactive = object.mouseEnabled && listens;
        else interactive = below.targets && listens;
    }
    if (below.bounds.isEmpty()) {
        node["bounds"] = nullptr;
    } else {
        node["bounds"] = {below.bounds.x, below.bounds.y, below.bounds.width, below.bounds.height};
    }
    node["interactive"] = interactive;
    return below;
}

}  // namespace

nlohmann::json dumpTree(const DisplayObject& root) {
    // The ancestors of the root decide as much as its own fields do.
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* p = root.parent(); p; p = p->parent()) chain.push_back(p);
    Above above;
    above.toStage = root.concatenatedMatrix();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject& a = **it;
        above.shown = above.shown && shownForPress(a);
        const bool whole = !above.underWhole && takesWhole(a);
        above.listened = above.listened || listensForPointer(a);
        if (whole) {
            above.underWhole = true;
            above.wholeReaches = a.mouseEnabled && above.listened;
        }
    }
    nlohmann::json node;
    dumpNode(root, above, root.stage() != nullptr, node);
    return node;
}

}  // namespace zembra
