#include "platform/sdl/SdlRenderer.h"

#include "platform/sdl/ContentSignature.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstring>
#include <functional>
#include <string>
#include <variant>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {

namespace {

constexpr int RAMP_TEXELS = 64;
constexpr std::size_t MAX_FAILURES_LOGGED = 8;

Uint8 toByte(double unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255)); }

double pixelsPerUnit(const Matrix& m) { return std::sqrt(std::abs(m.determinant())); }

bool isAxisAligned(const Matrix& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0; }

// Same owner object, and that owner still alive.
bool sameOwner(const std::weak_ptr<const void>& held, const std::shared_ptr<const void>& now) {
    return now && !held.expired() && !held.owner_before(now) && !now.owner_before(held);
}

// The first colour the subtree draws with: clearing a cache texture to it (transparent) keeps the
// blended edges from darkening towards black.
bool firstColour(const DisplayObject& o, std::uint32_t& rgb) {
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        for (const gfx::Command& c : shape->graphics.commands()) {
            if (const auto* fill = std::get_if<gfx::BeginFill>(&c)) { rgb = fill->colour.rgb; return true; }
            if (const auto* line = std::get_if<gfx::LineStyle>(&c)) { rgb = line->colour.rgb; return true; }
        }
    }
    if (const auto* text = dynamic_cast<const TextField*>(&o)) { rgb = text->colour; return true; }
    if (const auto* container = dynamic_cast<const Container*>(&o))
        for (const auto& child : container->children())
            if (child && firstColour(*child, rgb)) return true;
    return false;
}

// The part of an object, in its own units, that is certainly opaque once drawn: its first fill,
// when that is an opaque rectangle (a rounded one less its corners), since anything drawn over
// an opaque pixel leaves it opaque. A container answers for its first child when that child
// sits on it unturned. None when unknown.
std::optional<Rect> opaqueCover(const DisplayObject& o) {
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        bool opaqueFill = false;
        for (const gfx::Command& c : shape->graphics.commands()) {
            if (const auto* fill = std::get_if<gfx::BeginFill>(&c)) {
                opaqueFill = fill->colour.alpha >= 1;
                if (!opaqueFill) return std::nullopt;
                continue;
            }
            if (std::holds_alternative<gfx::LineStyle>(c) || std::holds_alternative<gfx::NoLine>(c)) continue;
            if (!opaqueFill) return std::nullopt;
            if (const auto* r = std::get_if<gfx::Rectangle>(&c)) return r->r;
            if (const auto* rr = std::get_if<gfx::RoundRect>(&c)) {
                const double inset = std::isfinite(rr->radius) ? std::max(rr->radius, 0.0) : 0.0;
                const Rect in{rr->r.x + inset, rr->r.y + inset, rr->r.width - 2 * inset, rr->r.height - 2 * inset};
                if (!(in.width > 0 && in.height > 0)) return std::nullopt;
                return in;
            }
            return std::nullopt;
        }
        return std::nullopt;
    }
    if (const auto* container = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : container->children()) {
            if (!child || !child->visible) continue;
            const Matrix m = child->localMatrix();
            if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0) || child->alpha < 1) return std::nullopt;
            const std::optional<Rect> inner = opaqueCover(*child);
            if (!inner) return std::nullopt;
            return m.apply(*inner);
        }
    }
    return std::nullopt;
}

// The pixels of a w x h picture of the object (drawn with toPixels) that its opaque cover
// certainly fills: two pixels in from the cover's edge, where the feather of its outline ends.
// None when there is no cover or too little of it to be worth a rectangle of its own.
std::optional<SDL_Rect> opaqueInterior(const DisplayObject& object, const Matrix& toPixels, int w, int h, int minSide) {
    // Only upright or quarter-turned: the box of a rectangle turned any other way is not in it.
    const bool upright = toPixels.b == 0 && toPixels.c == 0, quarter = toPixels.a == 0 && toPixels.d == 0;
    if (!upright && !quarter) return std::nullopt;
    const std::optional<Rect> cover = opaqueCover(object);
    if (!cover) return std::nullopt;
    const Rect r = toPixels.apply(*cover);
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.x)) + 2);
    const int y0 = std::max(0, static_cast<int>(std::ceil(r.y)) + 2);
    const int x1 = std::min(w, static_cast<int>(std::floor(r.right())) - 2);
    const int y1 = std::min(h, static_cast<int>(std::floor(r.bottom())) - 2);
    if (x1 - x0 < minSide || y1 - y0 < minSide) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// A whole number of pixels apart: a copy made at one lands exactly at the other.
bool wholePixelsApart(double a, double b) {
    const double d = a - b;
    return std::abs(d) < 1e6 && std::abs(d - std::round(d)) < 1e-9;
}

}  // namespace

Point SdlRenderer::Viewport::toStage(double px, double py) const {
    if (!(scale > 0)) return {px, py};
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts, LogSink log)
    : renderer_(renderer), fonts_(std::move(fonts)), log_(std::move(log)), texts_(renderer, fonts_, log_) {
    SDL_RendererInfo info{};
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = info.name != nullptr && std::strcmp(info.name, "software") == 0;
        targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    } else {
        logTo(log_, std::string("renderer: no SDL renderer to draw with: ") + SDL_GetError());
    }
    nudge_ = software_ ? 0.5f : 0.0f;
    makeRamp();
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : images_)
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    for (auto& [key, c] : cached_) {
        if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
    }
    cached_.clear();   // their turned pictures go while the renderer is still there
    for (auto& [key, s] : still_)
        if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
    if (ramp_ != nullptr) SDL_DestroyTexture(ramp_);
}

// Alpha rises from 0 at the rim to 1 at coverage 1 and stays there up to MAX_COVERAGE; white, so
// the vertex colour shows through unchanged.
void SdlRenderer::makeRamp() {
    if (renderer_ == nullptr) return;
    ramp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, RAMP_TEXELS, 1);
    if (ramp_ == nullptr) {
        logTo(log_, std::string("renderer: no feather texture, edges will be hard: ") + SDL_GetError());
        return;
    }
    Uint32 texels[RAMP_TEXELS];
    for (int i = 0; i < RAMP_TEXELS; ++i) {
        const double coverage = static_cast<double>(i) / (RAMP_TEXELS - 1) * Tessellator::MAX_COVERAGE;
        texels[i] = static_cast<Uint32>(toByte(std::min(1.0, coverage))) << 24 | 0xFFFFFFu;
    }
    SDL_UpdateTexture(ramp_, nullptr, texels, static_cast<int>(sizeof texels));
    SDL_SetTextureBlendMode(ramp_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(ramp_, SDL_ScaleModeLinear);
}

SdlRenderer::Viewport SdlRenderer::fitStage(int outputWidth, int outputHeight) {
    Viewport vp;
    vp.outputWidth = outputWidth;
    vp.outputHeight = outputHeight;
    if (outputWidth <= 0 || outputHeight <= 0) return vp;
    vp.scale = std::min(static_cast<double>(outputWidth) / STAGE_WIDTH, static_cast<double>(outputHeight) / STAGE_HEIGHT);
    vp.offsetX = std::floor((outputWidth - STAGE_WIDTH * vp.scale) / 2);
    vp.offsetY = std::floor((outputHeight - STAGE_HEIGHT * vp.scale) / 2);
    return vp;
}

SdlRenderer::Viewport SdlRenderer::viewport() const {
    int w = 0, h = 0;
    if (renderer_ != nullptr) {
        if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        else SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return fitStage(w, h);
}

std::uint64_t SdlRenderer::sceneSignature(const Stage& stage) {
    ContentSignature sig;
    sig.addContent(stage);
    return sig.value();
}

void SdlRenderer::renderStage(const Stage& stage) {
    changes_.forget();   // what renderStageChanges kept no longer tells what the output shows
    paintStage(stage);
}

void SdlRenderer::paintStage(const Stage& stage) {
    if (renderer_ == nullptr) return;
    const Viewport vp = viewport();
    outputW_ = vp.outputWidth;
    outputH_ = vp.outputHeight;
    const SDL_Rect area{static_cast<int>(vp.offsetX), static_cast<int>(vp.offsetY),
                        static_cast<int>(std::lround(STAGE_WIDTH * vp.scale)),
                        static_cast<int>(std::lround(STAGE_HEIGHT * vp.scale))};
    const bool bars = area.x > 0 || area.y > 0 || area.w < outputW_ || area.h < outputH_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Without bars one clear paints the stage's background; with them the bars come first.
    const std::uint32_t first = bars ? letterboxColour_ : stageColour_;
    SDL_SetRenderDrawColor(renderer_, (first >> 16) & 0xFF, (first >> 8) & 0xFF, first & 0xFF, 255);
    SDL_RenderClear(renderer_);
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, (stageColour_ >> 16) & 0xFF, (stageColour_ >> 8) & 0xFF,
                               stageColour_ & 0xFF, 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    const Matrix toPixels = vp.toPixels();
    for (const auto& child : stage.children()) {
        if (!child) continue;
        const bool whole = bars && !unclippedLayer_.empty() && child->name == unclippedLayer_;
        SDL_RenderSetClipRect(renderer_, whole ? nullptr : &area);
        draw(*child, toPixels, 1);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (bars && barsFromEdges_) fillBarsFromEdges(area);
    endFrame();
}

int SdlRenderer::stillWay(const Shape& shape, const Matrix& m, double alpha) const {
    if (!(software_ && feather_ && targets_)) return 0;
    const auto it = still_.find(&shape);
    if (it == still_.end()) return 0;
    const StillShape& slot = it->second;
    if (!sameOwner(slot.owner, shape.weak_from_this().lock())) return 0;
    const bool same = slot.version == shape.graphics.version() && slot.a == m.a && slot.b == m.b && slot.c == m.c &&
                      slot.d == m.d && slot.alpha == alpha && wholePixelsApart(m.tx, slot.tx) &&
                      wholePixelsApart(m.ty, slot.ty);
    if (!same) return 0;
    if (slot.stillFrames + 1 < STILL_FRAMES) return 1;
    if (!slot.decided) return 2;   // decided on this draw
    return slot.worth ? 3 : 4;
}

int SdlRenderer::cachedWay(const DisplayObject& object, const Matrix& m) const {
    if (!software_) return 0;
    const auto it = cached_.find(&object);
    if (it == cached_.end()) return 1;
    const CachedBitmap& slot = it->second;
    const bool still = !slot.seen || (slot.lastA == m.a && slot.lastB == m.b && slot.lastC == m.c && slot.lastD == m.d);
    const bool madeFor = slot.turned && slot.turned->madeFor(m);
    return still || madeFor ? 1 : 2;
}

Rect SdlRenderer::shapeBounds(const Shape& shape, const Matrix& m) {
    const double ppu = pixelsPerUnit(m);
    if (shape.graphics.empty() || !(ppu > 1e-6) || !std::isfinite(ppu) || farWithoutMesh(shape, m)) return {};
    return meshes_.get(shape.graphics, shape.weak_from_this().lock(), ppu, featherMode()).bounds;
}

Rect SdlRenderer::textBounds(const TextField& text, const Matrix& m) {
    const double ppu = pixelsPerUnit(m);
    // A field off the output is not drawn (nor its lines made), as drawText decides.
    if (text.text.empty() || !std::isfinite(text.fontSize) || text.fontSize <= 0 || !(ppu > 1e-6) ||
        !std::isfinite(ppu) || !visibleOnOutput(text.contentBounds(), m))
        return {};
    // The lines go out at their textures' size, which may pass the field's box.
    const long px = std::lround(text.fontSize * ppu);
    const int pixelSize = static_cast<int>(std::clamp<long>(px, 1, SdlFonts::MAX_PIXEL_SIZE));
    Rect box = text.contentBounds();
    for (const TextLine& line : text.layoutLines()) {
        if (line.text.empty()) continue;
        const TextTextureCache::Entry* e = texts_.get(line.text, pixelSize, text.bold, text.colour);
        if (e == nullptr) continue;
        const double w = e->width / ppu, h = e->height / ppu;
        double x = line.x;
        if (text.align == TextAlign::CENTER) x = line.x + (line.width - w) / 2;
        else if (text.align == TextAlign::RIGHT) x = line.x + line.width - w;
        const Rect r{x, line.y + (line.height - h) / 2, w, h};
        box = box.isEmpty() ? r : box.united(r);
    }
    return box;
}

void SdlRenderer::drawStageArea(const Stage& stage, const SDL_Rect& box, const Matrix& toPixels) {
    SDL_RenderSetClipRect(renderer_, &box);
    for (const auto& child : stage.children())
        if (child) draw(*child, toPixels, 1);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Rect SdlRenderer::renderStageChanges(const Stage& stage, bool wholeFrame) {
    const SDL_Rect none{0, 0, 0, 0};
    if (renderer_ == nullptr) return none;
    const Viewport vp = viewport();
    const SDL_Rect whole{0, 0, vp.outputWidth, vp.outputHeight};
    if (!software_ || SDL_GetRenderTarget(renderer_) != nullptr) {
        renderStage(stage);
        return whole;
    }
    outputW_ = vp.outputWidth;
    outputH_ = vp.outputHeight;
    const SDL_Rect area{static_cast<int>(vp.offsetX), static_cast<int>(vp.offsetY),
                        static_cast<int>(std::lround(STAGE_WIDTH * vp.scale)),
                        static_cast<int>(std::lround(STAGE_HEIGHT * vp.scale))};
    SDL_Rect clip{};
    if (SDL_IntersectRect(&area, &whole, &clip) != SDL_TRUE) clip = none;
    const Matrix toPixels = vp.toPixels();
    const ChangeTracker::Answer answer = changes_.track(
        stage, *this, toPixels, clip, {vp.outputWidth, vp.outputHeight, stageColour_, letterboxColour_}, wholeFrame);
    if (answer.redraw == ChangeTracker::Redraw::Whole) {
        paintStage(stage);
        return whole;
    }
    // Nothing shows a change, but the caches still follow the frame as a whole one would (a
    // shape still long enough goes out as its copy from now on): the walk is made through a
    // single pixel, redrawn as it was.
    const SDL_Rect box = answer.redraw == ChangeTracker::Redraw::Part
                             ? answer.box
                             : SDL_Rect{clip.x, clip.y, std::min(clip.w, 1), std::min(clip.h, 1)};
    if (box.w > 0 && box.h > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, (stageColour_ >> 16) & 0xFF, (stageColour_ >> 8) & 0xFF, stageColour_ & 0xFF, 255);
        SDL_RenderFillRect(renderer_, &box);
        drawStageArea(stage, box, toPixels);
    }
    endFrame();
    return answer.redraw == ChangeTracker::Redraw::Part ? answer.box : none;
}

namespace {

// The colour most pixels of a line show (ties: the darker, for a steady pick).
Uint32 commonestColour(std::vector<Uint32>& line) {
    std::sort(line.begin(), line.end());
    Uint32 best = line.empty() ? 0 : line.front();
    std::size_t bestRun = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i;
        while (j < line.size() && line[j] == line[i]) ++j;
        if (j - i > bestRun) {
            bestRun = j - i;
            best = line[i];
        }
        i = j;
    }
    return best;
}

}  // namespace

void SdlRenderer::fillBarsFromEdges(const SDL_Rect& area) {
    // Each bar takes the colour most of the stage's edge beside it shows: the backdrop's, so the
    // stage is framed by its own ground rather than by black.
    const bool sideBars = area.x > 0 || area.x + area.w < outputW_;
    struct Bar {
        SDL_Rect edge;   // one line of the stage's pixels
        SDL_Rect bar;
    };
    // A line a little inside, past the feathered edge pixels of the shapes that end there.
    const int in = std::min(EDGE_INSET_PX, (sideBars ? area.w : area.h) / 2);
    std::vector<Bar> wanted;
    // Each bar also takes the stage's outermost line, whose feathered edge would show as a seam.
    if (sideBars) {
        wanted.push_back({{area.x + in, area.y, 1, area.h}, {0, 0, area.x + 1, outputH_}});
        wanted.push_back({{area.x + area.w - 1 - in, area.y, 1, area.h},
                          {area.x + area.w - 1, 0, outputW_ - area.x - area.w + 1, outputH_}});
    } else {
        wanted.push_back({{area.x, area.y + in, area.w, 1}, {0, 0, outputW_, area.y + 1}});
        wanted.push_back({{area.x, area.y + area.h - 1 - in, area.w, 1},
                          {0, area.y + area.h - 1, outputW_, outputH_ - area.y - area.h + 1}});
    }
    std::vector<Uint32> line;
    for (const Bar& b : wanted) {
        if (b.bar.w <= 1 || b.bar.h <= 1 || b.edge.w <= 0 || b.edge.h <= 0) continue;
        line.assign(static_cast<std::size_t>(b.edge.w) * static_cast<std::size_t>(b.edge.h), 0);
        if (SDL_RenderReadPixels(renderer_, &b.edge, SDL_PIXELFORMAT_ARGB8888, line.data(),
                                 b.edge.w * static_cast<int>(sizeof(Uint32))) != 0)
            continue;   // the bar keeps the plain letterbox colour
        const Uint32 c = commonestColour(line);
        SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
        SDL_RenderFillRect(renderer_, &b.bar);
    }
}

void SdlRenderer::draw(const DisplayObject& object, const Matrix& parentToPixels, double parentAlpha) {
    if (renderer_ == nullptr || !object.visible) return;
    if (outputW_ <= 0 || outputH_ <= 0) {
        const Viewport vp = viewport();
        outputW_ = vp.outputWidth;
        outputH_ = vp.outputHeight;
    }
    const double own = std::isfinite(object.alpha) ? std::clamp(object.alpha, 0.0, 1.0) : 1.0;
    const double alpha = parentAlpha * own;
    if (alpha < 1.0 / 512) return;
    const Matrix m = parentToPixels * object.localMatrix();
    if (object.cacheAsBitmap && cacheDepth_ == 0 && targets_ && drawCached(object, m, alpha)) return;
    drawContent(object, m, alpha);
}

void SdlRenderer::drawContent(const DisplayObject& object, const Matrix& m, double alpha) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) drawShape(*shape, m, alpha);
    else if (const auto* text = dynamic_cast<const TextField*>(&object)) drawText(*text, m, alpha);
    else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) drawBitmap(*bitmap, m, alpha);
    const auto* container = dynamic_cast<const Container*>(&object);
    if (!container) return;
    SDL_Rect outer{};
    const bool wasClipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (wasClipped) SDL_RenderGetClipRect(renderer_, &outer);
    if (container->clipRect) {
        // The box in output pixels, cut to the clip already in force.
        constexpr int FAR = 10'000'000;
        SDL_Rect box = wasClipped ? outer : SDL_Rect{-FAR, -FAR, 2 * FAR, 2 * FAR};
        if (!ChangeTracker::cutToClip(*container->clipRect, m, box) || box.w <= 0 || box.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &box);
    }
    for (const auto& child : container->children())
        if (child) draw(*child, m, alpha);
    if (container->clipRect) SDL_RenderSetClipRect(renderer_, wasClipped ? &outer : nullptr);
}

bool SdlRenderer::visibleOnOutput(const Rect& localBox, const Matrix& m) const {
    if (localBox.isEmpty()) return false;
    const Rect r = m.apply(localBox);
    // Coordinates SDL cannot turn into integers (a runaway tween, a bad scale) are not drawn.
    constexpr double LIMIT = 1e7;
    if (!(std::abs(r.x) < LIMIT && std::abs(r.y) < LIMIT && std::abs(r.right()) < LIMIT && std::abs(r.bottom()) < LIMIT))
        return false;
    return r.right() >= 0 && r.x <= outputW_ && r.bottom() >= 0 && r.y <= outputH_;
}

bool SdlRenderer::nearOutput(const Rect& localBox, const Matrix& m) const {
    const Rect r = m.apply(localBox);
    const double mx = outputW_ * NEAR_VIEW_SCREENS, my = outputH_ * NEAR_VIEW_SCREENS;
    return r.right() >= -mx && r.x <= outputW_ + mx && r.bottom() >= -my && r.y <= outputH_ + my;
}

void SdlRenderer::dropCached(const DisplayObject* object) {
    const auto it = cached_.find(object);
    if (it == cached_.end()) return;
    forgetMeshes(*object);   // the meshes it was drawn from go with it
    if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
    cached_.erase(it);
}

void SdlRenderer::forgetMeshes(const DisplayObject& object) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) meshes_.forget(shape->graphics);
    if (const auto* container = dynamic_cast<const Container*>(&object))
        for (const auto& child : container->children())
            if (child) forgetMeshes(*child);
}

bool SdlRenderer::farWithoutMesh(const Shape& shape, const Matrix& m) const {
    if (meshes_.has(shape.graphics)) return false;
    // The outline of a stroke stays within half its width of the path (joins are round outside),
    // and the feather adds a pixel or two.
    const Rect r = m.apply(shape.graphics.bounds());
    constexpr double PAD = 3;
    return !(r.right() >= -PAD && r.x <= outputW_ + PAD && r.bottom() >= -PAD && r.y <= outputH_ + PAD);
}

void SdlRenderer::drawShape(const Shape& shape, const Matrix& m, double alpha) {
    if (shape.graphics.empty()) return;
    const double ppu = pixelsPerUnit(m);
    if (!(ppu > 1e-6) || !std::isfinite(ppu)) return;
    // Off the output and never drawn yet (most of a long map): no mesh is made for it.
    if (farWithoutMesh(shape, m)) {
        ++stats_.culled;
        return;
    }
    const MeshCache::Entry& entry = meshes_.get(shape.graphics, shape.weak_from_this().lock(), ppu, featherMode());
    if (!visibleOnOutput(entry.bounds, m)) {
        ++stats_.culled;
        if (const auto it = cacheDepth_ == 0 ? still_.find(&shape) : still_.end();
            it != still_.end() && !nearOutput(entry.bounds, m)) {
            dropStill(it->second);
            still_.erase(it);
        }
        return;
    }
    ++stats_.shapes;
    if (software_ && feather_ && targets_ && cacheDepth_ == 0 && drawStill(shape, entry, m, alpha)) return;
    drawMesh(entry.mesh, m, alpha);
}

namespace {

// The corners of two triangles that SDL's software renderer takes as one upright rectangle of a
// single colour: its test, step for step (two triangles in a row sharing two corners, the top
// left and bottom right found among the second's corners, the other two on the rectangle).
struct SoftwareQuad {
    int topLeft = -1, bottomRight = -1;
};

std::optional<SoftwareQuad> softwareQuad(const SDL_Vertex* v, const int prev[3], const int k[3]) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]);
    if (shared != 2) return std::nullopt;
    const auto at = [v](int i) { return v[i].position; };
    const SDL_FPoint p0 = at(k[0]), p1 = at(k[1]), p2 = at(k[2]);
    int a = 0, b = 0;
    if (p0.x <= p1.x && p0.y <= p1.y) a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
    else a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
    if (p0.x >= p1.x && p0.y >= p1.y) b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
    else b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
    const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
    const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
    const SDL_FPoint pa = at(a), pb = at(b);
    for (const int corner : {c, c2}) {
        const SDL_FPoint pc = at(corner);
        if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x))) return std::nullopt;
    }
    const auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    const SDL_Color colour = v[a].color;
    if (!same(colour, v[b].color) || !same(colour, v[c].color) || !same(colour, v[c2].color)) return std::nullopt;
    for (const int corner : {a, b, c, c2})
        if (!(v[corner].tex_coord.x >= 0.0f && v[corner].tex_coord.x <= 1.0f)) return std::nullopt;
    return SoftwareQuad{a, b};
}

// Two triangles that cover exactly one upright rectangle, whatever their corner order: six
// corners on two columns and two rows, the pair sharing one diagonal. SDL rasterises a triangle
// on its corners truncated to whole pixels, taking the pixels whose centres lie inside, with a
// top-left rule on shared edges, so such a pair fills exactly that truncated rectangle.
std::optional<SDL_Rect> tiledRect(const SDL_Vertex* v, const int prev[3], const int k[3]) {
    const int corners[6] = {prev[0], prev[1], prev[2], k[0], k[1], k[2]};
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    const SDL_Color colour = v[corners[0]].color;
    for (const int c : corners) {
        const SDL_Vertex& p = v[c];
        if (p.color.r != colour.r || p.color.g != colour.g || p.color.b != colour.b || p.color.a != colour.a)
            return std::nullopt;
        const auto place = [](float value, float* list, int& n) {
            for (int i = 0; i < n; ++i)
                if (list[i] == value) return true;
            if (n == 2) return false;
            list[n++] = value;
            return true;
        };
        if (!place(p.position.x, xs, nx) || !place(p.position.y, ys, ny)) return std::nullopt;
    }
    if (nx != 2 || ny != 2) return std::nullopt;
    // Each triangle has three different corners of the four, and they share two (a diagonal).
    const auto cornerOf = [&](int c) { return (v[c].position.x == xs[1] ? 1 : 0) + (v[c].position.y == ys[1] ? 2 : 0); };
    int maskA = 0, maskB = 0;
    for (int i = 0; i < 3; ++i) {
        maskA |= 1 << cornerOf(corners[i]);
        maskB |= 1 << cornerOf(corners[3 + i]);
    }
    const int shared = maskA & maskB;
    if (__builtin_popcount(maskA) != 3 || __builtin_popcount(maskB) != 3 || (maskA | maskB) != 0xF) return std::nullopt;
    if (shared != 0x9 && shared != 0x6) return std::nullopt;   // corners 0 and 3, or 1 and 2: a diagonal
    const float lo = -1e6f, hi = 1e6f;
    for (const float f : {xs[0], xs[1], ys[0], ys[1]})
        if (!(f > lo && f < hi)) return std::nullopt;
    const int x0 = static_cast<int>(std::min(xs[0], xs[1])), x1 = static_cast<int>(std::max(xs[0], xs[1]));
    const int y0 = static_cast<int>(std::min(ys[0], ys[1])), y1 = static_cast<int>(std::max(ys[0], ys[1]));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SdlRenderer::drawOpaqueGeometry(SDL_Renderer* renderer, const SDL_Vertex* v, int vertexCount, const int* indices,
                                     int indexCount) {
    // SDL's software renderer tests every pixel of a triangle's bounding box, and the pairs it
    // takes as rectangles it fills with blending forced on; either way a large upright rectangle
    // costs about twenty times a plain fill of the same pixels. Such pairs are filled here instead,
    // with exactly the pixels SDL would give them (an opaque colour blends to itself), and SDL's
    // own pass over the triangles is followed step by step, so what remains goes to it in runs
    // it walks exactly as it would have walked the whole.
    int prev[3] = {-1, -1, -1};
    int runFrom = 0;
    const auto flush = [&](int upTo) {
        if (upTo > runFrom) SDL_RenderGeometry(renderer, nullptr, v, vertexCount, indices + runFrom, upTo - runFrom);
    };
    const auto fill = [&](const SDL_Color& c, const SDL_FRect& rect) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rect);
    };
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        if (const std::optional<SoftwareQuad> quad = softwareQuad(v, prev, k)) {
            // SDL's own rectangle: the same fill, without the blending.
            flush(i - 3);
            const SDL_FPoint a = v[quad->topLeft].position, b = v[quad->bottomRight].position;
            const SDL_FRect rect{a.x, a.y, b.x - a.x, b.y - a.y};
            if (rect.w != 0.0f && rect.h != 0.0f) fill(v[k[0]].color, rect);
            prev[0] = -1;
            runFrom = i + 3;
            continue;
        }
        // SDL draws prev as a triangle now, and this one too unless it pairs with the next.
        const bool nextPairs = i + 5 < indexCount && [&] {
            const int n[3] = {indices[i + 3], indices[i + 4], indices[i + 5]};
            return softwareQuad(v, k, n).has_value();
        }();
        const std::optional<SDL_Rect> rect = nextPairs ? std::nullopt : tiledRect(v, prev, k);
        if (rect && rect->w * rect->h >= MIN_FILLED_RECT_PX) {
            flush(i - 3);
            if (rect->w > 0 && rect->h > 0)
                fill(v[k[0]].color, SDL_FRect{static_cast<float>(rect->x), static_cast<float>(rect->y),
                                              static_cast<float>(rect->w), static_cast<float>(rect->h)});
            prev[0] = -1;
            runFrom = i + 3;
            continue;
        }
        std::copy(k, k + 3, prev);
    }
    flush(indexCount);
}

void SdlRenderer::drawMesh(const Mesh& mesh, const Matrix& m, double alpha) {
    for (const MeshBatch& batch : mesh.batches) {
        if (batch.indices.empty()) continue;
        scratch_.resize(batch.vertices.size());
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
            const MeshVertex& v = batch.vertices[i];
            SDL_Vertex& out = scratch_[i];
            out.position.x = static_cast<float>(m.a * v.x + m.c * v.y + m.tx) + nudge_;
            out.position.y = static_cast<float>(m.b * v.x + m.d * v.y + m.ty) + nudge_;
            out.color = SDL_Color{v.r, v.g, v.b, static_cast<Uint8>(std::lround(v.a * alpha))};
            out.tex_coord = SDL_FPoint{v.coverage / Tessellator::MAX_COVERAGE, 0.5f};
        }
        const int vertices = static_cast<int>(scratch_.size()), indices = static_cast<int>(batch.indices.size());
        if (batch.kind == MeshBatch::Kind::Solid) {
            const bool opaque = batch.opaque && alpha >= 1.0 - 1e-6;
            SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (opaque && software_) {
                drawOpaqueGeometry(renderer_, scratch_.data(), vertices, batch.indices.data(), indices);
            } else {
                SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), vertices, batch.indices.data(), indices);
            }
        } else if (ramp_ != nullptr) {
            SDL_RenderGeometry(renderer_, ramp_, scratch_.data(), vertices, batch.indices.data(), indices);
        }
        stats_.triangles += batch.indices.size() / 3;
        // SDL keeps every queued triangle (and the buffers that held them, for good) until the
        // queue runs; a map tile's tens of thousands would hold megabytes. Running it now and then
        // draws the same pixels in the same order.
        queuedCorners_ += batch.indices.size();
        if (queuedCorners_ >= FLUSH_CORNERS) {
            SDL_RenderFlush(renderer_);
            queuedCorners_ = 0;
        }
    }
}

namespace {

// What SDL's software rasteriser pays for a mesh, in pixels visited: every triangle is scanned over
// its whole bounding box, a feather triangle works out texture coordinates and blends at each
// pixel it covers, and a translucent solid one is drawn through a temporary surface of its box.
double softwareCost(const Mesh& mesh, const Matrix& m) {
    constexpr double PER_TRIANGLE = 40, FEATHER_FACTOR = 2, TRANSLUCENT_FACTOR = 3;
    double cost = 0;
    for (const MeshBatch& batch : mesh.batches) {
        const double factor = batch.kind == MeshBatch::Kind::Feather ? FEATHER_FACTOR
                              : batch.opaque                          ? 1.0
                                                                      : TRANSLUCENT_FACTOR;
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
            for (std::size_t k = 0; k < 3; ++k) {
                const MeshVertex& v = batch.vertices[static_cast<std::size_t>(batch.indices[i + k])];
                const double x = m.a * v.x + m.c * v.y, y = m.b * v.x + m.d * v.y;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            cost += PER_TRIANGLE + factor * (x1 - x0 + 1) * (y1 - y0 + 1);
        }
    }
    return cost;
}


}  // namespace

void SdlRenderer::dropStill(StillShape& slot) {
    if (slot.texture != nullptr) {
        SDL_DestroyTexture(slot.texture);
        stillPixels_ -= static_cast<std::size_t>(slot.w) * static_cast<std::size_t>(slot.h);
    }
    slot.texture = nullptr;
    slot.valid = false;
}

bool SdlRenderer::drawStill(const Shape& shape, const MeshCache::Entry& entry, const Matrix& m, double alpha) {
    const std::shared_ptr<const void> owner = shape.weak_from_this().lock();
    if (!owner) return false;
    StillShape& slot = still_[&shape];
    if (!sameOwner(slot.owner, owner)) {
        dropStill(slot);
        slot = StillShape{};
        slot.owner = owner;
    }
    slot.lastUsed = frame_;
    const bool same = slot.version == shape.graphics.version() && slot.a == m.a && slot.b == m.b && slot.c == m.c &&
                      slot.d == m.d && slot.alpha == alpha && wholePixelsApart(m.tx, slot.tx) &&
                      wholePixelsApart(m.ty, slot.ty);
    if (!same) {
        slot.version = shape.graphics.version();
        slot.a = m.a;
        slot.b = m.b;
        slot.c = m.c;
        slot.d = m.d;
        slot.tx = m.tx;
        slot.ty = m.ty;
        slot.alpha = alpha;
        slot.stillFrames = 0;
        slot.decided = false;
        slot.valid = false;
        return false;
    }
    if (++slot.stillFrames < STILL_FRAMES) return false;
    if (!slot.decided) {
        slot.decided = true;
        slot.worth = false;
        const Rect r = Matrix{m.a, m.b, m.c, m.d, m.tx, m.ty}.apply(entry.bounds);
        const double left = std::floor(r.x) - 1, top = std::floor(r.y) - 1;
        const double wd = std::ceil(r.right()) + 2 - left, hd = std::ceil(r.bottom()) + 2 - top;
        if (!(wd > 0 && hd > 0 && wd <= MAX_STILL_SIZE_PX && hd <= MAX_STILL_SIZE_PX)) return false;
        if (softwareCost(entry.mesh, m) <= 1.25 * wd * hd) return false;
        const int w = static_cast<int>(wd), h = static_cast<int>(hd);
        if (slot.texture != nullptr && (slot.w != w || slot.h != h)) dropStill(slot);
        const std::size_t px = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (slot.texture == nullptr && stillPixels_ + px > STILL_BUDGET_PX) return false;
        slot.worth = true;
        slot.x = static_cast<int>(left);
        slot.y = static_cast<int>(top);
        slot.w = w;
        slot.h = h;
    }
    if (!slot.worth) return false;
    if (!slot.valid) {
        // Drawn exactly as it would be on the output, only whole pixels further up and left.
        const bool had = slot.texture != nullptr;
        if (!renderInto(slot.texture, slot.w, slot.h, shape,
                        Matrix{m.a, m.b, m.c, m.d, slot.tx - slot.x, slot.ty - slot.y}, alpha)) {
            if (slot.texture == nullptr) slot.worth = false;
            return false;
        }
        if (!had) stillPixels_ += static_cast<std::size_t>(slot.w) * static_cast<std::size_t>(slot.h);
        slot.valid = true;
        ++stats_.stillShapesRendered;
        --stats_.cachedBitmapsRendered;
    }
    const SDL_Rect dst{slot.x + static_cast<int>(std::lround(m.tx - slot.tx)),
                       slot.y + static_cast<int>(std::lround(m.ty - slot.ty)), slot.w, slot.h};
    SDL_SetTextureAlphaMod(slot.texture, 255);
    SDL_RenderCopy(renderer_, slot.texture, nullptr, &dst);
    ++stats_.stillShapesCopied;
    return true;
}

void SdlRenderer::drawText(const TextField& text, const Matrix& m, double alpha) {
    if (text.text.empty() || !std::isfinite(text.fontSize) || text.fontSize <= 0) return;
    const double ppu = pixelsPerUnit(m);
    if (!(ppu > 1e-6) || !std::isfinite(ppu)) return;
    const long px = std::lround(text.fontSize * ppu);
    if (px < 1) return;
    const int pixelSize = static_cast<int>(std::min<long>(px, SdlFonts::MAX_PIXEL_SIZE));
    if (!visibleOnOutput(text.contentBounds(), m)) {
        ++stats_.culled;
        return;
    }
    const bool straight = isAxisAligned(m) && std::abs(m.a - m.d) < 1e-6 * m.a;
    for (const TextLine& line : text.layoutLines()) {
        if (line.text.empty()) continue;
        const TextTextureCache::Entry* e = texts_.get(line.text, pixelSize, text.bold, text.colour);
        if (e == nullptr) continue;
        ++stats_.texts;
        // The line is drawn at its native pixel size and anchored as its field is aligned, so a
        // rounding of the pixel size never shifts centred or right-aligned text.
        const double w = e->width / ppu, h = e->height / ppu;
        double x = line.x;
        if (text.align == TextAlign::CENTER) x = line.x + (line.width - w) / 2;
        else if (text.align == TextAlign::RIGHT) x = line.x + line.width - w;
        const double y = line.y + (line.height - h) / 2;
        if (straight) {
            const Point p = m.apply(Point{x, y});
            const SDL_Rect dst{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), e->width,
                               e->height};
            SDL_SetTextureAlphaMod(e->texture, toByte(alpha));
            SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
        } else {
            drawTexture(e->texture, {x, y, w, h}, m, alpha);
        }
    }
}

void SdlRenderer::drawBitmap(const Bitmap& bitmap, const Matrix& m, double alpha) {
    if (!bitmap.image || !bitmap.image->valid()) return;
    const Rect box{0, 0, bitmap.drawWidth(), bitmap.drawHeight()};
    if (!visibleOnOutput(box, m)) {
        ++stats_.culled;
        return;
    }
    SDL_Texture* texture = imageTexture(bitmap.image);
    if (texture == nullptr) return;
    const SDL_ScaleMode mode = bitmap.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = mode;
    // The scale mode is the texture's, not the queued copy's: copies already batched with the
    // other mode are drawn first.
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != mode) {
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(texture, mode);
    }
    ++stats_.bitmaps;
    drawTexture(texture, box, m, alpha);
}

void SdlRenderer::drawTexture(SDL_Texture* texture, const Rect& box, const Matrix& m, double alpha) {
    if (isAxisAligned(m)) {
        const Point p0 = m.apply(Point{box.left(), box.top()}), p1 = m.apply(Point{box.right(), box.bottom()});
        SDL_SetTextureAlphaMod(texture, toByte(alpha));
        if (software_) {
            const int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
            const SDL_Rect dst{x0, y0, static_cast<int>(std::lround(p1.x)) - x0, static_cast<int>(std::lround(p1.y)) - y0};
            if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        } else {
            const SDL_FRect dst{static_cast<float>(p0.x), static_cast<float>(p0.y), static_cast<float>(p1.x - p0.x),
                                static_cast<float>(p1.y - p0.y)};
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
        return;
    }
    // Turned, flipped or skewed: two textured triangles. Geometry takes its tint from the
    // vertices, so the texture's own modulation is reset.
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Color tint{255, 255, 255, toByte(alpha)};
    const Point corners[4] = {{box.left(), box.top()}, {box.right(), box.top()}, {box.right(), box.bottom()},
                              {box.left(), box.bottom()}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Six vertices, none shared: a quarter-turned box would otherwise be taken by the software
    // renderer for an upright rectangle copy and lose its turn.
    static const int corner[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[6];
    for (int i = 0; i < 6; ++i) {
        const Point p = m.apply(corners[corner[i]]);
        v[i] = SDL_Vertex{{static_cast<float>(p.x) + nudge_, static_cast<float>(p.y) + nudge_}, tint, uv[corner[i]]};
    }
    static const int order[6] = {0, 1, 2, 3, 4, 5};
    SDL_RenderGeometry(renderer_, texture, v, 6, order, 6);
}

SDL_Texture* SdlRenderer::imageTexture(const std::shared_ptr<const Image>& image) {
    ImageTexture& slot = images_[image.get()];
    if (slot.texture != nullptr && sameOwner(slot.image, image)) {
        slot.lastUsed = frame_;
        return slot.texture;
    }
    if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
    slot = ImageTexture{};
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, image->rgba.data(), image->width * 4) != 0) {
        if (loggedFailures_++ < MAX_FAILURES_LOGGED)
            logTo(log_, "renderer: cannot make a " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                            " picture texture: " + SDL_GetError());
        if (texture != nullptr) SDL_DestroyTexture(texture);
        images_.erase(image.get());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    slot.image = image;
    slot.texture = texture;
    slot.lastUsed = frame_;
    return texture;
}

bool SdlRenderer::renderInto(SDL_Texture*& texture, int w, int h, const DisplayObject& object, const Matrix& toTexture,
                             double alpha) {
    if (texture == nullptr) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (texture == nullptr) {
            if (loggedFailures_++ < MAX_FAILURES_LOGGED)
                logTo(log_, std::string("renderer: cannot make a cached bitmap, drawing directly: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        if (loggedFailures_++ < MAX_FAILURES_LOGGED)
            logTo(log_, std::string("renderer: cannot draw into a cached bitmap: ") + SDL_GetError());
        return false;
    }
    std::uint32_t clear = 0;
    firstColour(object, clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (clear >> 16) & 0xFF, (clear >> 8) & 0xFF, clear & 0xFF, 0);
    // What an opaque cover will fill anyway is not cleared first: only the frame around it.
    const std::optional<SDL_Rect> filled =
        alpha >= 1 ? opaqueInterior(object, toTexture, w, h, MIN_OPAQUE_COPY_PX) : std::nullopt;
    if (filled) {
        const SDL_Rect frame[4] = {{0, 0, w, filled->y},
                                   {0, filled->y + filled->h, w, h - filled->y - filled->h},
                                   {0, filled->y, filled->x, filled->h},
                                   {filled->x + filled->w, filled->y, w - filled->x - filled->w, filled->h}};
        for (const SDL_Rect& r : frame)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    } else {
        SDL_RenderClear(renderer_);
    }
    const int savedW = outputW_, savedH = outputH_;
    outputW_ = w;
    outputH_ = h;
    ++cacheDepth_;
    drawContent(object, toTexture, alpha);
    --cacheDepth_;
    // A large picture keeps its pixels, not the meshes they came from as well: those are made
    // again only if its content changes.
    if (cacheDepth_ == 0 && static_cast<std::size_t>(w) * static_cast<std::size_t>(h) >= MESHLESS_PICTURE_PX)
        forgetMeshes(object);
    outputW_ = savedW;
    outputH_ = savedH;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    ++stats_.cachedBitmapsRendered;
    return true;
}

bool SdlRenderer::drawTurned(const DisplayObject& object, CachedBitmap& slot, const Rect& box, const Matrix& m,
                             double alpha, std::uint64_t signature) {
    if (!(slot.turned && slot.turnedSignature == signature && slot.turned->madeFor(m))) {
        ContentSignature looks;
        looks.addLooks(object);
        for (const double v : {m.a, m.b, m.c, m.d}) looks.add(v);
        const auto known = turnedByLooks_.find(looks.value());
        std::shared_ptr<TurnedPicture> picture = known != turnedByLooks_.end() ? known->second.lock() : nullptr;
        if (!picture) {
            const Rect r = Matrix{m.a, m.b, m.c, m.d, 0, 0}.apply(box);
            const double left = std::floor(r.x) - CACHE_PADDING_PX, top = std::floor(r.y) - CACHE_PADDING_PX;
            const double wd = std::ceil(r.right()) + CACHE_PADDING_PX - left, hd = std::ceil(r.bottom()) + CACHE_PADDING_PX - top;
            if (!(wd > 0 && hd > 0 && wd <= MAX_CACHE_SIZE_PX && hd <= MAX_CACHE_SIZE_PX)) return false;
            const int w = static_cast<int>(wd), h = static_cast<int>(hd);
            // The object's own last picture is drawn over when nothing else shows it.
            SDL_Texture* texture = nullptr;
            if (slot.turned && slot.turned.use_count() == 1 && slot.turned->w == w && slot.turned->h == h)
                std::swap(texture, slot.turned->texture);
            slot.turned.reset();
            const Matrix toTexture{m.a, m.b, m.c, m.d, -left, -top};
            if (!renderInto(texture, w, h, object, toTexture)) {
                if (texture != nullptr) SDL_DestroyTexture(texture);
                return false;
            }
            picture = std::make_shared<TurnedPicture>();
            picture->texture = texture;
            picture->w = w;
            picture->h = h;
            picture->a = m.a;
            picture->b = m.b;
            picture->c = m.c;
            picture->d = m.d;
            picture->x = left;
            picture->y = top;
            picture->looks = looks.value();
            // Where the copy will be opaque: known with the picture, so not worked out every frame.
            picture->inside = opaqueInterior(object, toTexture, w, h, MIN_OPAQUE_COPY_PX).value_or(SDL_Rect{0, 0, 0, 0});
            turnedByLooks_[looks.value()] = picture;
        }
        slot.turned = std::move(picture);
        slot.turnedSignature = signature;
    }
    const TurnedPicture& picture = *slot.turned;
    // Whole pixels, as every straight copy in software lands.
    const SDL_Rect dst{static_cast<int>(std::lround(m.tx + picture.x)), static_cast<int>(std::lround(m.ty + picture.y)),
                       picture.w, picture.h};
    SDL_SetTextureAlphaMod(picture.texture, toByte(alpha));
    // Where the copy is opaque it is copied without blending, pixel for pixel what blending
    // would give and several times cheaper; only the edges around it are blended.
    const SDL_Rect inside = toByte(alpha) == 255 ? picture.inside : SDL_Rect{0, 0, 0, 0};
    if (inside.w == 0) {
        SDL_RenderCopy(renderer_, picture.texture, nullptr, &dst);
        return true;
    }
    const auto copy = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        const SDL_Rect from{x, y, w, h}, to{dst.x + x, dst.y + y, w, h};
        SDL_RenderCopy(renderer_, picture.texture, &from, &to);
    };
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    copy(inside.x, inside.y, inside.w, inside.h);
    ++stats_.opaqueCopies;
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    copy(0, 0, picture.w, inside.y);
    copy(0, inside.y + inside.h, picture.w, picture.h - inside.y - inside.h);
    copy(0, inside.y, inside.x, inside.h);
    copy(inside.x + inside.w, inside.y, picture.w - inside.x - inside.w, inside.h);
    return true;
}

bool SdlRenderer::drawCached(const DisplayObject& object, const Matrix& m, double alpha) {
    const double ppu = pixelsPerUnit(m);
    if (!(ppu > 1e-6) || !std::isfinite(ppu)) return true;   // nothing to see at zero scale
    const Rect box = object.getBounds(&object);
    if (box.isEmpty()) return true;
    if (!visibleOnOutput(box, m)) {   // off screen: nothing to draw, nothing to refresh
        ++stats_.culled;
        // Far from the view (a scrolled map's tiles), its pictures go at once: only what is
        // near enough to come into view soon is kept. Still copies of shapes go the same way.
        if (!nearOutput(box, m)) dropCached(&object);
        return true;
    }
    ContentSignature sig;
    sig.addContent(object);
    const std::shared_ptr<const void> owner = object.weak_from_this().lock();
    CachedBitmap& slot = cached_[&object];
    if (!sameOwner(slot.owner, owner)) slot.turned.reset();
    // Software draws a turned texture pixel by pixel, so an object that keeps its orientation gets
    // a copy made at that orientation and goes out with a straight copy; one turning from frame to
    // frame takes the turned copy of its upright texture instead.
    if (software_) {
        const bool still = !slot.seen || (slot.lastA == m.a && slot.lastB == m.b && slot.lastC == m.c && slot.lastD == m.d);
        slot.seen = true;
        slot.lastA = m.a;
        slot.lastB = m.b;
        slot.lastC = m.c;
        slot.lastD = m.d;
        const bool madeFor = slot.turned && slot.turned->madeFor(m);
        if ((still || madeFor) && drawTurned(object, slot, box, m, alpha, sig.value())) {
            slot.owner = owner;
            slot.lastUsed = frame_;
            ++stats_.cachedBitmapsDrawn;
            return true;
        }
    }
    const double pad = CACHE_PADDING_PX / ppu;
    const int w = static_cast<int>(std::ceil(box.width * ppu)) + 2 * CACHE_PADDING_PX;
    const int h = static_cast<int>(std::ceil(box.height * ppu)) + 2 * CACHE_PADDING_PX;
    if (w > MAX_CACHE_SIZE_PX || h > MAX_CACHE_SIZE_PX || w <= 0 || h <= 0) return false;
    const bool fresh = slot.texture != nullptr && sameOwner(slot.owner, owner) && slot.signature == sig.value() &&
                       slot.width == w && slot.height == h &&
                       std::abs(ppu / slot.pixelsPerUnit - 1) <= MeshCache::SCALE_TOLERANCE;
    if (!fresh) {
        if (slot.texture != nullptr && (slot.width != w || slot.height != h)) {
            SDL_DestroyTexture(slot.texture);
            slot.texture = nullptr;
        }
        if (!renderInto(slot.texture, w, h, object,
                        Matrix{ppu, 0, 0, ppu, CACHE_PADDING_PX - box.x * ppu, CACHE_PADDING_PX - box.y * ppu})) {
            if (slot.texture == nullptr && !slot.turned) cached_.erase(&object);
            return false;
        }
        slot.owner = owner;
        slot.signature = sig.value();
        slot.pixelsPerUnit = ppu;
        slot.width = w;
        slot.height = h;
        slot.box = Rect{box.x - pad, box.y - pad, w / ppu, h / ppu};
    }
    slot.lastUsed = frame_;
    ++stats_.cachedBitmapsDrawn;
    drawTexture(slot.texture, slot.box, m, alpha);
    return true;
}

void SdlRenderer::endFrame() {
    ++frame_;
    meshes_.endFrame();
    std::erase_if(images_, [this](const auto& kv) {
        const ImageTexture& t = kv.second;
        if (!t.image.expired() && frame_ - t.lastUsed <= KEEP_TEXTURE_FRAMES) return false;
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
        return true;
    });
    std::erase_if(cached_, [this](const auto& kv) {
        const CachedBitmap& c = kv.second;
        const std::size_t px = static_cast<std::size_t>(c.texture != nullptr ? c.width * c.height : 0) +
                               static_cast<std::size_t>(c.turned ? c.turned->w * c.turned->h : 0);
        const std::uint64_t keep = px >= MESHLESS_PICTURE_PX ? KEEP_LARGE_FRAMES : KEEP_TEXTURE_FRAMES;
        if (!c.owner.expired() && frame_ - c.lastUsed <= keep) return false;
        if (c.texture != nullptr) SDL_DestroyTexture(c.texture);
        return true;
    });
    std::erase_if(turnedByLooks_, [](const auto& kv) { return kv.second.expired(); });
    for (auto it = still_.begin(); it != still_.end();) {
        StillShape& s = it->second;
        if (!s.owner.expired() && frame_ - s.lastUsed <= KEEP_TEXTURE_FRAMES) {
            ++it;
            continue;
        }
        dropStill(s);
        it = still_.erase(it);
    }
    lastStats_ = stats_;
    stats_ = Stats{};
    outputW_ = 0;
    outputH_ = 0;
}

}  // namespace zembra
