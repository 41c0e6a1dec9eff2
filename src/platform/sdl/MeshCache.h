// Keeps each shape's tessellation between frames: a mesh is rebuilt only when the shape's
// Graphics changed (its version moved) or it is drawn at a noticeably different device scale
// (the feather is a pixel wide, so a scale change alters the geometry). Entries are keyed by the
// Graphics' address and hold the owning object weakly, so an address reused by a new shape is
// never mistaken for the old one; entries not drawn for a while are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/sdl/Tessellator.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

namespace zembra {

class MeshCache {
public:
    // A mesh is reused while the scale stays within this ratio of the one it was built at.
    static constexpr double SCALE_TOLERANCE = 0.05;
    // Frames an unused entry survives.
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    struct Entry {
        Mesh mesh;
        Rect bounds;   // of the mesh's vertices, in local units
    };

    const Entry& get(const Graphics& graphics, const std::shared_ptr<const void>& owner, double pixelsPerUnit,
                     Feather feather = Feather::Centred);
    // Ends a frame: drops entries unused for KEEP_FRAMES frames or whose owner is gone.
    void endFrame();
    void clear() { entries_.clear(); }
    // Whether a mesh of this Graphics, as it is now, is at hand (get() would not build one).
    bool has(const Graphics& graphics) const {
        const auto it = entries_.find(&graphics);
        return it != entries_.end() && it->second.version == graphics.version() && !it->second.owner.expired();
    }
    // Drops the entry of one Graphics now (its picture is cached elsewhere, or gone far away).
    void forget(const Graphics& graphics) { entries_.erase(&graphics); }

    std::size_t size() const { return entries_.size(); }
    std::size_t builds() const { return builds_; }

private:
    struct Slot {
        std::weak_ptr<const void> owner;
        std::uint64_t version = 0;
        double pixelsPerUnit = 0;
        Feather feather = Feather::Centred;
        std::uint64_t lastUsed = 0;
        Entry entry;
    };

    std::unordered_map<const Graphics*, Slot> entries_;
    std::uint64_t frame_ = 0;
    std::size_t builds_ = 0;
};

}  // namespace zembra
