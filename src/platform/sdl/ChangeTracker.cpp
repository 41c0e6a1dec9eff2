/*
 * Compares what the stage would show now with what the last frame listed, and answers how much of
 * the output to redraw. track() has collect() walk down from the stage's children, listing pieces
 * in drawing order, each with a pixel box and a signature; damage() then matches the two lists by
 * object address and joins the boxes of whatever differs. The lists swap on each call, so this
 * frame becomes the past that the next one is compared with.
 */
#include "platform/sdl/ChangeTracker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/sdl/ContentSignature.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {

namespace {

constexpr double LIMIT = 1e7;   // beyond this SDL cannot take a coordinate as an integer

// Output pixels a box may touch, pad pixels around it; a runaway box counts as everywhere.
SDL_Rect outputBox(const Rect& r, int pad) {
    // Written as a negated test so that NaN, which fails every comparison, also takes the
    // everywhere box and never reaches the integer casts.
    if (!(std::abs(r.x) < LIMIT && std::abs(r.y) < LIMIT && std::abs(r.right()) < LIMIT && std::abs(r.bottom()) < LIMIT))
        return SDL_Rect{-static_cast<int>(LIMIT), -static_cast<int>(LIMIT), 2 * static_cast<int>(LIMIT),
                        2 * static_cast<int>(LIMIT)};
    // Rounds outward before padding: edges at 10.3 and 20.2 with a pad of 2 give 8 and 23, so a
    // partly covered pixel is still repainted.
    const int x0 = static_cast<int>(std::floor(r.x)) - pad, y0 = static_cast<int>(std::floor(r.y)) - pad;
    const int x1 = static_cast<int>(std::ceil(r.right())) + pad, y1 = static_cast<int>(std::ceil(r.bottom())) + pad;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool sameBox(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

bool ChangeTracker::cutToClip(const Rect& localClip, const Matrix& toPixels, SDL_Rect& clip) {
    const Rect r = toPixels.apply(localClip);
    // Rounded outward to whole pixels: a clip from 10.2 to 20.5 becomes 10 to 21, a width of 11.
    const double left = std::floor(r.x), top = std::floor(r.y);
    SDL_Rect box{static_cast<int>(std::clamp(left, -LIMIT, LIMIT)), static_cast<int>(std::clamp(top, -LIMIT, LIMIT)),
                 static_cast<int>(std::clamp(std::ceil(r.right()) - left, 0.0, LIMIT)),
                 static_cast<int>(std::clamp(std::ceil(r.bottom()) - top, 0.0, LIMIT))};
    // Writes the overlap back into the caller's clip, so nested clips can only narrow the area.
    return SDL_IntersectRect(&box, &clip, &clip) == SDL_TRUE;
}

void ChangeTracker::collect(const DisplayObject& object, Plan& plan, const Matrix& parentToPixels, double parentAlpha,
                            const SDL_Rect& clip, std::vector<Painted>& out) const {
    // A hidden object and everything below it list nothing, so damage() finds them gone and
    // repaints where they were.
    if (!object.visible) return;
    // Since own never exceeds 1, a child is never more opaque than its parent, and the cut-off
    // below can drop the whole subtree.
    const double own = std::isfinite(object.alpha) ? std::clamp(object.alpha, 0.0, 1.0) : 1.0;
    const double alpha = parentAlpha * own;
    if (alpha < 1.0 / 512) return;   // not drawn, as the renderer decides
    const Matrix m = parentToPixels * object.localMatrix();
    const auto piece = [&](const Rect& local, int pad, ContentSignature& sig) {
        SDL_Rect box = outputBox(m.apply(local), pad);
        // Nothing is listed outside the clip; a piece that has slid out is then treated as gone.
        if (SDL_IntersectRect(&box, &clip, &box) != SDL_TRUE) return;
        // Placement, alpha and clip join the content, so an untouched shape still differs when a
        // parent moves, fades or clips it otherwise.
        for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, alpha}) sig.add(v);
        sig.add(static_cast<std::uint64_t>(clip.x) << 32 ^ static_cast<std::uint32_t>(clip.y));
        sig.add(static_cast<std::uint64_t>(clip.w) << 32 ^ static_cast<std::uint32_t>(clip.h));
        out.push_back(Painted{&object, sig.value(), box});
    };
    if (object.cacheAsBitmap && plan.cachesPictures()) {
        // Drawn as one picture (or, when too large for one, directly): its whole subtree at once.
        const Rect box = object.getBounds(&object);
        if (box.isEmpty()) return;
        ContentSignature sig;
        sig.addContent(object);
        sig.add(static_cast<std::uint64_t>(plan.cachedWay(object, m)));
        piece(box, plan.cachePadding() + 2, sig);
        return;
    }
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
        const Rect bounds = plan.shapeBounds(*shape, m);
        if (!bounds.isEmpty()) {
            ContentSignature sig;
            sig.add(shape->graphics.version());
            sig.add(static_cast<std::uint64_t>(plan.stillWay(*shape, m, alpha)));
            piece(bounds, 2, sig);
        }
    } else if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        const Rect bounds = plan.textBounds(*text, m);
        if (!bounds.isEmpty()) {
            ContentSignature sig;
            sig.addContent(*text);
            piece(bounds, 2, sig);
        }
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        if (bitmap->image && bitmap->image->valid()) {
            ContentSignature sig;
            sig.addContent(*bitmap);
            piece(Rect{0, 0, bitmap->drawWidth(), bitmap->drawHeight()}, 2, sig);
        }
    }
    const auto* container = dynamic_cast<const Container*>(&object);
    if (!container) return;
    // Works on a copy: the container's clipRect cuts its children, not its own piece or its
    // siblings.
    SDL_Rect inner = clip;
    if (container->clipRect && !cutToClip(*container->clipRect, m, inner)) return;
    if (inner.w <= 0 || inner.h <= 0) return;
    for (const auto& child : container->children())
        if (child) collect(*child, plan, m, alpha, inner, out);
}

bool ChangeTracker::damage(SDL_Rect& damage) const {
    bool any = false;
    const auto add = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        if (!any) damage = r;
        else SDL_UnionRect(&damage, &r, &damage);
        any = true;
    };
    std::unordered_map<const void*, std::size_t> before;
    before.reserve(painted_.size());
    // The index is also the piece's place in last frame's drawing order, which the order test
    // below relies on.
    for (std::size_t i = 0; i < painted_.size(); ++i) before.emplace(painted_[i].key, i);
    std::vector<bool> kept(painted_.size(), false);
    std::size_t latest = 0;
    for (const Painted& now : painting_) {
        const auto it = before.find(now.key);
        if (it == before.end()) {
            add(now.box);
            continue;
        }
        const Painted& was = painted_[it->second];
        kept[it->second] = true;
        // Drawn before a piece it used to follow: what overlaps them may now show the other way.
        const bool moved = it->second < latest;
        // Highest old position met so far. If A, B, C are now drawn as C, A, B, then C raises it
        // to 2, and A and B, at 0 and 1, count as moved.
        latest = std::max(latest, it->second);
        if (was.signature != now.signature || moved || !sameBox(was.box, now.box)) {
            add(was.box);
            add(now.box);
        }
    }
    // Old pieces without a match were removed, hidden or left the clip, so their last box must be
    // painted over.
    for (std::size_t i = 0; i < painted_.size(); ++i)
        if (!kept[i]) add(painted_[i].box);
    return any;
}

ChangeTracker::Answer ChangeTracker::track(const Stage& stage, Plan& plan, const Matrix& toPixels, const SDL_Rect& clip,
                                           const Output& output, bool wholeFrame) {
    painting_.clear();
    for (const auto& child : stage.children())
        if (child) collect(*child, plan, toPixels, 1, clip, painting_);
    const bool partial = valid_ && output_ == output && !wholeFrame;
    SDL_Rect box{0, 0, 0, 0};
    // damage() reads painted_ as the last frame, so it has to run before the swap.
    bool any = partial && damage(box);
    // Even a frame redrawn whole is recorded, which lets the next one be partial.
    std::swap(painted_, painting_);
    output_ = output;
    valid_ = true;
    if (!partial) return {Redraw::Whole, box};
    // The old boxes were cut to the last frame's clip, so the joined box is cut again to this
    // one's.
    if (any && SDL_IntersectRect(&box, &clip, &box) != SDL_TRUE) any = false;
    if (!any) return {Redraw::Nothing, SDL_Rect{0, 0, 0, 0}};
    // A 100 by 50 box in a 100 by 100 clip has a share of 0.5 and stays a part; 100 by 70 makes
    // 0.7 and is redrawn whole.
    const double share = clip.w > 0 && clip.h > 0
                             ? static_cast<double>(box.w) * box.h / (static_cast<double>(clip.w) * clip.h)
                             : 1;
    if (share > MAX_PARTIAL_SHARE) return {Redraw::Whole, box};
    return {Redraw::Part, box};
}

}  // namespace zembra
