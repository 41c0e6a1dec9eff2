/*
 * Keeps an ordered child list and the children's parent links in step, and announces joining and
 * leaving the stage. A child comes in through attach and goes out through removeChildAt. Joining
 * is announced once the links are set and leaving before they are cut, so handlers see an attached
 * object in both cases. Those handlers may change the tree, which is why the code looks again at
 * parents, positions and counts after a round. Name lookup, path lookup and touch picking walk the
 * same list.
 */
#include "runtime/display/Container.h"

#include <algorithm>

#include "runtime/display/EventType.h"

namespace zembra {

namespace {

std::string describeObject(const DisplayObject& o) {
    return o.name.empty() ? std::string("an unnamed ") + o.typeName() : "'" + o.name + "'";
}

// Lists a parent before its children, depth first: a root with children A and B, where A holds C,
// gives root, A, C, B. The shared pointers keep these objects alive while handlers rearrange the
// tree.
void collectSubtree(const std::shared_ptr<DisplayObject>& root, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(root);
    if (const auto* c = dynamic_cast<const Container*>(root.get())) {
        for (const auto& child : c->children()) collectSubtree(child, out);
    }
}

}  // namespace

Container::~Container() {
    // Children someone else still holds must not point at a dead parent.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Container::sendAdded(const std::shared_ptr<DisplayObject>& root) {
    std::vector<std::shared_ptr<DisplayObject>> order;
    collectSubtree(root, order);
    Event event(EventType::ADDED_TO_STAGE);
    // A pass of its own, so the marks of the whole subtree are cleared before the first handler
    // can start another round.
    for (const auto& object : order) {
        // Back on the stage in the middle of a removal round: that round no longer concerns it.
        object->removalNotice_ = RemovalNotice::NONE;
    }
    for (const auto& object : order) {
        // A handler earlier in the round may have taken this one off the stage again.
        if (object->stage() && object->hasEventListener(EventType::ADDED_TO_STAGE)) object->dispatchAtTarget(event);
    }
}

// Tells a subtree it is leaving, with marks that nested rounds share. Say A holds B and A's
// handler removes B: the inner round finds B PENDING, marks it SENT and tells it, and the outer
// round then skips it. B's mark is reset by the outer round, which set it.
void Container::sendRemoved(const std::shared_ptr<DisplayObject>& root) {
    std::vector<std::shared_ptr<DisplayObject>> order;
    collectSubtree(root, order);
    // Objects already PENDING or SENT belong to an outer round (a handler removing part of a
    // subtree that is leaving): this round tells the pending ones now, before they detach, and
    // leaves resetting them to the outer round.
    std::vector<DisplayObject*> mine;
    for (const auto& object : order) {
        if (object->removalNotice_ == RemovalNotice::NONE) {
            object->removalNotice_ = RemovalNotice::PENDING;
            mine.push_back(object.get());
        }
    }
    // A destructor does the reset so that it also happens when a handler throws. The raw pointers
    // are still valid then, since order is declared earlier and is destroyed later.
    struct Reset {
        std::vector<DisplayObject*>& objects;
        ~Reset() {
            for (DisplayObject* o : objects) o->removalNotice_ = RemovalNotice::NONE;
        }
    } reset{mine};
    Event event(EventType::REMOVED_FROM_STAGE);
    for (const auto& object : order) {
        if (object->removalNotice_ != RemovalNotice::PENDING) continue;
        // Marked before the dispatch, or a handler removing its own object would start a round
        // that tells it a second time.
        object->removalNotice_ = RemovalNotice::SENT;
        if (object->hasEventListener(EventType::REMOVED_FROM_STAGE)) object->dispatchAtTarget(event);
    }
}

// Checks the child, detaches it from an old parent, then inserts and announces it. Refusals that
// can be known beforehand come first, so they leave the child where it was.
bool Container::attach(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) {
        logLine("Container " + describeObject(*this) + ": refused to add a null child");
        return false;
    }
    // Starts at this container itself, so adding a container to itself is caught as well as adding
    // an ancestor. Kept as a function because the answer is needed again after removal handlers
    // have run.
    const auto wouldLoop = [this, &child] {
        for (const DisplayObject* p = this; p; p = p->parent_) {
            if (p == child.get()) return true;
        }
        return false;
    };
    if (child->stageSelf() || wouldLoop()) {
        logLine("Container " + describeObject(*this) + ": refused to add " + describeObject(*child) +
                (child->stageSelf() ? ", a stage" : ", which contains it"));
        return false;
    }
    if (child->parent_ == this) {
        const int last = numChildren() - 1;
        if (index != AT_END && (index < 0 || index > numChildren())) {
            logLine("Container " + describeObject(*this) + ": index " + std::to_string(index) + " for " +
                    describeObject(*child) + " is out of 0.." + std::to_string(numChildren()));
        }
        // The child already takes up one place, so the highest position is one below the child
        // count: with three children, index 3 becomes 2. The child never leaves the stage here, so
        // no round is sent.
        setChildIndex(child.get(), index == AT_END ? last : std::clamp(index, 0, last));
        return true;
    }
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // A removal handler may have put it somewhere else, or put this container under it.
        if (child->parent_ || wouldLoop()) {
            logLine("Container " + describeObject(*this) + ": " + describeObject(*child) +
                    " was moved by a removal handler and is not added");
            return false;
        }
    }
    // Counted only now, because removal handlers may have changed this container's own list.
    const int count = numChildren();
    if (index == AT_END) {
        index = count;
    } else if (index < 0 || index > count) {
        logLine("Container " + describeObject(*this) + ": index " + std::to_string(index) + " for " +
                describeObject(*child) + " is out of 0.." + std::to_string(count));
        index = std::clamp(index, 0, count);
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // Sent after linking, since sendAdded skips objects that cannot reach a stage through their
    // parents.
    if (stage()) sendAdded(child);
    return true;
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) {
        logLine("Container " + describeObject(*this) + ": cannot remove " +
                (child ? describeObject(*child) : std::string("a null child")) + ", not a child of it");
        return nullptr;
    }
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        logLine("Container " + describeObject(*this) + ": no child at index " + std::to_string(index) +
                " (it has " + std::to_string(numChildren()) + ")");
        return nullptr;
    }
    // A shared copy, so the child outlives its list entry and can be returned to the caller.
    const std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    // Told while still attached, so handlers can reach the stage. Handlers may move or remove
    // the child themselves meanwhile.
    if (stage()) sendRemoved(child);
    // Searched for again because handlers may have shifted the index. If the child is gone from
    // the list, its parent link is left alone: it may already name another container.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    return child;
}

void Container::removeChildren() {
    const std::vector<std::shared_ptr<DisplayObject>> snapshot = children_;
    for (const auto& c : snapshot) {
        // A handler may have removed or moved later children of the snapshot; those are passed
        // over. Children added by handlers during the loop are not in the snapshot and stay.
        if (c->parent_ == this) removeChild(c.get());
    }
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        logLine("Container " + describeObject(*this) + ": no child at index " + std::to_string(index) +
                " (it has " + std::to_string(numChildren()) + ")");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Container::getChildIndex(const DisplayObject* child) const {
    // The parent link rules out objects from elsewhere without a search.
    if (!child || child->parent_ != this) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) {
        logLine("Container " + describeObject(*this) + ": cannot move " +
                (child ? describeObject(*child) : std::string("a null child")) + ", not a child of it");
        return;
    }
    const int last = numChildren() - 1;
    if (index < 0 || index > last) {
        logLine("Container " + describeObject(*this) + ": index " + std::to_string(index) + " for " +
                describeObject(*child) + " is out of 0.." + std::to_string(last));
        index = std::clamp(index, 0, last);
    }
    const auto first = children_.begin();
    // Rotating only the stretch between the two positions keeps the order of the other children.
    // In A B C D, moving A from 0 to 2 gives B C A D, and moving D from 3 to 1 gives A D B C.
    if (index > from) {
        std::rotate(first + from, first + from + 1, first + index + 1);
    } else if (index < from) {
        std::rotate(first + index, first + from, first + from + 1);
    }
}

bool Container::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> Container::getChildByName(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

std::string Container::describeChildren() const {
    if (children_.empty()) return "it has no children";
    std::string names = "children: ";
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i) names += ", ";
        const DisplayObject& c = *children_[i];
        names += c.name.empty() ? std::string("(unnamed ") + c.typeName() + ")" : c.name;
    }
    return names;
}

// Resolves one segment per turn. For "a/b" it finds a among this container's children, makes a the
// new level and looks for b there. Only direct children are searched at each step.
std::shared_ptr<DisplayObject> Container::child(std::string_view path) const {
    const Container* level = this;
    std::shared_ptr<DisplayObject> found;
    std::string walked;   // the part of the path resolved so far
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!level) {
            throw std::out_of_range("'" + walked + "' is a " + found->typeName() + " and has no children, so '" +
                                    std::string(segment) + "' of path '" + std::string(path) + "' is not there");
        }
        // An empty segment counts as missing, so an empty path or a leading, doubled or trailing
        // slash throws.
        found = segment.empty() ? nullptr : level->getChildByName(segment);
        if (!found) {
            const std::string where = walked.empty() ? describeObject(*this) : "'" + walked + "'";
            throw std::out_of_range("no child '" + std::string(segment) + "' in " + where + " (path '" +
                                    std::string(path) + "'); " + level->describeChildren());
        }
        if (!walked.empty()) walked += '/';
        walked += segment;
        if (slash == std::string_view::npos) return found;
        // Null when the object found is not a container. That is an error only if another segment
        // follows, so the check waits for the next turn.
        level = dynamic_cast<const Container*>(found.get());
        start = slash + 1;
    }
}

std::string Container::wrongTypeMessage(std::string_view path, const DisplayObject& found) {
    return "'" + std::string(path) + "' is a " + found.typeName() + ", not the kind of object asked for";
}

// Finds the touch target in this subtree; toStage already includes this container's own transform.
// When no child takes the touch, the base version tests the container's own content.
DisplayObject* Container::pickAt(const Matrix& toStage, Point stagePoint) {
    if (!visible) return nullptr;
    // Here the visible drawing of the whole subtree counts as one shape, and the children's own
    // mouseEnabled flags play no part.
    if (!mouseChildren) return mouseEnabled && drawsAt(toStage, stagePoint) ? this : nullptr;
    // Walked backwards because the last child is drawn on top and must get the touch first.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (DisplayObject* hit = (*it)->pickAt(toStage * (*it)->localMatrix(), stagePoint)) return hit;
    }
    return DisplayObject::pickAt(toStage, stagePoint);
}

}  // namespace zembra
