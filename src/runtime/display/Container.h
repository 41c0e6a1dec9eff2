// A display object that owns an ordered list of children (the last one drawn on top). It is how
// screens, popups and the board are put together, and how tests and the scenario runner find
// their parts: by name, or by a slash path that fails loudly with the names that do exist.
//
// Joining a tree that is on the stage sends ADDED_TO_STAGE to the child and each of its
// descendants (parent first); leaving sends REMOVED_FROM_STAGE the same way, while the objects
// are still attached, so a handler can still reach stage(). Handlers may change the tree in
// the middle of a round (a screen removing itself on removal is common): each round walks a
// snapshot, and every object still hears its removal exactly once.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace zembra {

class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    // false: the container takes touches as a whole; a touch on anything inside it reports the
    // container as the target.
    bool mouseChildren = true;
    // When set, what the container and its children draw is cut to this box of its own space
    // (the board keeps a car that swings or is pushed over the border inside the lot). Only the
    // drawing: bounds and hit tests still see the whole of every child.
    std::optional<Rect> clipRect;
    // When set, no clip in this subtree moves its playhead: each holds its frame until this is
    // cleared and then plays on from there (a paused level's board and bars).
    bool timelinesFrozen = false;

    // Adding a child that has a parent moves it (re-adding to the same parent only reorders it).
    // A null child, the container itself, one of its ancestors or a stage is refused (logged,
    // nullptr). An index out of 0..numChildren() is logged and clamped.
    template <typename T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        return attach(child, AT_END) ? std::move(child) : nullptr;
    }
    template <typename T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        return attach(child, index) ? std::move(child) : nullptr;
    }

    // Both return the removed child, or nullptr (logged) when it is not a child of this one.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    template <typename T>
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<T>& child) { return removeChild(child.get()); }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // nullptr (logged) for an index out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // -1 when it is not a child of this one.
    int getChildIndex(const DisplayObject* child) const;
    template <typename T>
    int getChildIndex(const std::shared_ptr<T>& child) const { return getChildIndex(child.get()); }
    // Moves a child to the index (clamped), shifting the others; no stage events.
    void setChildIndex(const DisplayObject* child, int index);
    template <typename T>
    void setChildIndex(const std::shared_ptr<T>& child, int index) { setChildIndex(child.get(), index); }
    // Whether the object is this container or lies anywhere below it.
    bool contains(const DisplayObject* object) const;
    template <typename T>
    bool contains(const std::shared_ptr<T>& object) const { return contains(object.get()); }

    // The first child with that name, or nullptr.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view childName) const;
    // A descendant by slash path ("levelMapScreen/container/level_5"). A missing name throws
    // std::out_of_range listing the names that exist where the lookup failed.
    std::shared_ptr<DisplayObject> child(std::string_view path) const;
    // child(path) as a T; a different kind of object throws std::invalid_argument. Both errors
    // are std::logic_error.
    template <typename T>
    std::shared_ptr<T> as(std::string_view path) const {
        std::shared_ptr<DisplayObject> found = child(path);
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(found);
        if (!typed) throw std::invalid_argument(wrongTypeMessage(path, *found));
        return typed;
    }

    const char* typeName() const override { return "Container"; }

protected:
    std::span<const std::shared_ptr<DisplayObject>> childNodes() const override { return children_; }

private:
    static constexpr int AT_END = -1;
    bool attach(const std::shared_ptr<DisplayObject>& child, int index);
    DisplayObject* pickAt(const Matrix& toStage, Point stagePoint) override;
    // "names: a, b, c" of this container's children, for lookup errors.
    std::string describeChildren() const;
    static std::string wrongTypeMessage(std::string_view path, const DisplayObject& found);
    static void sendAdded(const std::shared_ptr<DisplayObject>& root);
    static void sendRemoved(const std::shared_ptr<DisplayObject>& root);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace zembra
