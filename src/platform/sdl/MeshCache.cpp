/*
 * Hands out tessellated meshes, building one only when the stored slot no longer fits the request.
 * get() checks owner, version, scale and feather, and stamps the slot with the current frame;
 * endFrame() advances that count and drops what has gone stale. A returned reference lasts until
 * its entry is dropped, and a later get() for the same Graphics may rebuild the mesh behind it.
 */
#include "platform/sdl/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zembra {

namespace {

Rect meshBounds(const Mesh& mesh) {
    // The limits start inside out, so any vertex replaces them; if they are still crossed at the
    // end there were no vertices, and the bounds are empty.
    double l = std::numeric_limits<double>::max(), t = l;
    double r = std::numeric_limits<double>::lowest(), b = r;
    for (const MeshBatch& batch : mesh.batches) {
        for (const MeshVertex& v : batch.vertices) {
            l = std::min(l, static_cast<double>(v.x));
            r = std::max(r, static_cast<double>(v.x));
            t = std::min(t, static_cast<double>(v.y));
            b = std::max(b, static_cast<double>(v.y));
        }
    }
    if (l > r) return {};
    return {l, t, r - l, b - t};
}

}  // namespace

const MeshCache::Entry& MeshCache::get(const Graphics& graphics, const std::shared_ptr<const void>& owner,
                                       double pixelsPerUnit, Feather feather) {
    Slot& slot = entries_[&graphics];
    // Two pointers share an owner when neither sorts before the other, which can be asked without
    // locking the weak one.
    const bool sameOwner = !slot.owner.owner_before(owner) && !owner.owner_before(slot.owner) && !slot.owner.expired();
    // A new slot has scale 0 and always builds. A mesh built at 2.0 serves from about 1.9 to 2.1.
    const bool scaleOk = slot.pixelsPerUnit > 0 &&
                         std::abs(pixelsPerUnit / slot.pixelsPerUnit - 1) <= SCALE_TOLERANCE;
    if (!sameOwner || slot.version != graphics.version() || !scaleOk || slot.feather != feather) {
        slot.owner = owner;
        slot.version = graphics.version();
        slot.pixelsPerUnit = pixelsPerUnit;
        slot.feather = feather;
        slot.entry.mesh = Tessellator::tessellate(graphics, pixelsPerUnit, feather);
        // Built by appending, the lists hold up to twice what they use; kept for many frames,
        // they keep only what they use.
        for (MeshBatch& batch : slot.entry.mesh.batches) {
            batch.vertices.shrink_to_fit();
            batch.indices.shrink_to_fit();
        }
        slot.entry.bounds = meshBounds(slot.entry.mesh);
        ++builds_;
    }
    slot.lastUsed = frame_;
    return slot.entry;
}

void MeshCache::endFrame() {
    ++frame_;
    // An entry last used in frame 10 goes when the count reaches 131, after 120 frames without
    // use.
    std::erase_if(entries_, [this](const auto& kv) {
        return kv.second.owner.expired() || frame_ - kv.second.lastUsed > KEEP_FRAMES;
    });
}

}  // namespace zembra
