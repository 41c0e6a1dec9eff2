// Draws the display tree with an SDL_Renderer: shapes as tessellated triangles
// (SDL_RenderGeometry), text as SDL_ttf textures, bitmaps as textures, and objects marked
// cacheAsBitmap as a texture rendered once and reused while their content is unchanged.
// Visibility and alpha are inherited down the tree; transforms are composed into one 2x3 matrix
// per object, from its space straight to output pixels.
//
// The 640 x 960 design area is scaled uniformly into the output (native pixels, so HiDPI
// windows draw sharp) and centred, the rest being letterbox bars, each in the colour most of the
// stage's edge beside it shows (the backdrop's ground). Everything that knows pixels
// lives here; the runtime sees only design units.
//
// SDL's software renderer truncates vertex positions to whole pixels; this class adds half a
// pixel there so edges round to the nearest pixel, as a GPU would place them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/ChangeTracker.h"
#include "platform/sdl/MeshCache.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/TextTextureCache.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Image.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class Stage;
class Shape;
class TextField;
class Bitmap;

class SdlRenderer : private ChangeTracker::Plan {
public:
    // Where the design area lands in an output of the given pixel size.
    struct Viewport {
        double scale = 1;      // pixels per design unit
        double offsetX = 0;    // pixels
        double offsetY = 0;
        int outputWidth = 0;
        int outputHeight = 0;
        Matrix toPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
        // From output pixels back to design units (input).
        Point toStage(double px, double py) const;
    };

    struct Stats {
        std::size_t shapes = 0;
        std::size_t triangles = 0;
        std::size_t texts = 0;
        std::size_t bitmaps = 0;
        std::size_t cachedBitmapsDrawn = 0;
        std::size_t cachedBitmapsRendered = 0;
        std::size_t culled = 0;
        std::size_t stillShapesCopied = 0;     // shapes that went out as their still copy
        std::size_t stillShapesRendered = 0;   // still copies made this frame
        std::size_t opaqueCopies = 0;          // cached bitmaps copied without blending where opaque
    };

    // Padding around a cached bitmap, for the feather of its outer edges.
    static constexpr int CACHE_PADDING_PX = 2;
    // Larger cached bitmaps are not made; the object is drawn directly instead.
    static constexpr int MAX_CACHE_SIZE_PX = 2048;
    static constexpr std::uint64_t KEEP_TEXTURE_FRAMES = 120;
    // Cached bitmaps of MESHLESS_PICTURE_PX or more (a screen's backdrop, a map tile) go sooner
    // once out of use: a screen left behind does not hold them while the next one fills in.
    static constexpr std::uint64_t KEEP_LARGE_FRAMES = 30;
    // A cached bitmap off the output by more than this many output sizes loses its pictures
    // at once instead of after KEEP_TEXTURE_FRAMES.
    static constexpr double NEAR_VIEW_SCREENS = 0.25;
    // Triangle corners drawMesh lets SDL queue before it has the queue run.
    static constexpr std::size_t FLUSH_CORNERS = 12 * 1024;
    // A cached bitmap of at least this many pixels drops the meshes it was drawn from once made.
    static constexpr std::size_t MESHLESS_PICTURE_PX = 160 * 1024;
    // Software only: a shape drawn this many frames running with the same content and the same
    // transform (up to whole-pixel moves) is drawn once more into a texture, its feather baked
    // in, and from then on goes out as one straight copy while it stays so.
    static constexpr int STILL_FRAMES = 2;
    // Still copies are made only up to this size each and this many pixels in all.
    static constexpr int MAX_STILL_SIZE_PX = 1024;
    static constexpr std::size_t STILL_BUDGET_PX = 1536 * 1024;
    // Software only: opaque rectangles of at least this many pixels are filled as rectangles
    // rather than rasterised as their two triangles (the same pixels, far fewer visited).
    static constexpr int MIN_FILLED_RECT_PX = 64;
    // Software only: a cached bitmap whose opaque part is at least this wide and tall copies
    // that part without blending.
    static constexpr int MIN_OPAQUE_COPY_PX = 16;

    // Opaque untextured triangles on a software renderer, drawn as SDL would draw them with
    // blending off (SDL_RenderGeometry), only faster where SDL takes a pair as a rectangle.
    static void drawOpaqueGeometry(SDL_Renderer* renderer, const SDL_Vertex* v, int vertexCount, const int* indices,
                                   int indexCount);

    // The renderer is not owned; it must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts, LogSink log = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    static Viewport fitStage(int outputWidth, int outputHeight);
    // For the current output: the render target if one is set, the window otherwise.
    Viewport viewport() const;

    // One frame, without the present: letterbox bars, the stage's background, then every child
    // of the stage, clipped to the design area.
    void renderStage(const Stage& stage);
    // Software only, onto an output that keeps its pixels from one frame to the next (a window's
    // surface): draws only the part of the stage whose content changed since the last frame this
    // renderer drew, the same pixels a whole frame would give there. The whole frame when
    // wholeFrame is set, on the first frame, after a change of output size or colours, and when
    // most of the stage changed. Returns the output box redrawn (empty: nothing changed).
    SDL_Rect renderStageChanges(const Stage& stage, bool wholeFrame = false);
    // The changed part is redrawn whole above this share of the stage's pixels.
    static constexpr double MAX_PARTIAL_SHARE = ChangeTracker::MAX_PARTIAL_SHARE;
    // A hash of everything the stage would draw (transforms, alpha, visibility, shapes by
    // version, texts, pictures, clips): equal values mean a new frame would look the same.
    static std::uint64_t sceneSignature(const Stage& stage);
    // Draws an object and its subtree; parentToPixels maps its parent's space to output pixels.
    void draw(const DisplayObject& object, const Matrix& parentToPixels, double parentAlpha = 1);
    // Cache housekeeping; renderStage calls it, a caller using draw() directly should too.
    void endFrame();

    // Antialiasing rings on or off. On by default; with SDL's software renderer they cost about as
    // much as the solid geometry (its textured triangles are slow per pixel), so a slow machine
    // may turn them off and get the hard edges of plain triangles.
    void setFeather(bool on) { feather_ = on; }
    bool feather() const { return feather_; }
    void setStageColour(std::uint32_t rgb) { stageColour_ = rgb; }
    // The bars' colour where the stage's edge cannot be read back.
    void setLetterboxColour(std::uint32_t rgb) { letterboxColour_ = rgb; }
    // Bars in the colour of the stage's edge beside them (on by default). Off keeps the plain
    // letterbox colour: where reading pixels back stalls the GPU, as in a browser.
    void setBarsFromEdges(bool on) { barsFromEdges_ = on; }
    // A child of the stage by that name is drawn over the whole output, bars included (a phone's
    // banner sits in the band beside the stage, as on the screen it was placed for). "" for none.
    void setUnclippedLayer(std::string name) { unclippedLayer_ = std::move(name); }

    const Stats& stats() const { return lastStats_; }
    bool isSoftware() const { return software_; }
    MeshCache& meshCache() { return meshes_; }
    TextTextureCache& textCache() { return texts_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct ImageTexture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    // A picture at the orientation it is shown in: its pixels are the screen's, so it goes out
    // with one straight copy. Linear part of the matrix it was made for, and where its top-left
    // pixel lies relative to the object's origin.
    struct TurnedPicture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        double a = 0, b = 0, c = 0, d = 0;
        double x = 0, y = 0;
        SDL_Rect inside{0, 0, 0, 0};   // its opaque part, copied unblended; empty when none
        std::uint64_t looks = 0;       // what it shows, by value, and at which orientation
        TurnedPicture() = default;
        TurnedPicture(const TurnedPicture&) = delete;
        TurnedPicture& operator=(const TurnedPicture&) = delete;
        ~TurnedPicture() {
            if (texture != nullptr) SDL_DestroyTexture(texture);
        }
        bool madeFor(const Matrix& m) const { return a == m.a && b == m.b && c == m.c && d == m.d; }
    };
    struct CachedBitmap {
        std::weak_ptr<const void> owner;
        std::uint64_t signature = 0;
        double pixelsPerUnit = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        Rect box;   // local units covered by the texture, padding included
        std::uint64_t lastUsed = 0;
        // The software renderer's copy at the orientation it is shown in, shared with every
        // object that looks the same at that orientation.
        std::shared_ptr<TurnedPicture> turned;
        std::uint64_t turnedSignature = 0;   // the content (signature) it was taken for
        // The linear part it was last drawn with, to tell a still object from one turning.
        double lastA = 0, lastB = 0, lastC = 0, lastD = 0;
        bool seen = false;
    };

    // A shape as the software renderer last drew it, and its still copy when it has one.
    struct StillShape {
        std::weak_ptr<const void> owner;
        std::uint64_t version = 0;
        double a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;   // the matrix of the copy's frame
        double alpha = 0;
        int stillFrames = 0;
        bool decided = false;   // whether a copy pays is judged once per content and transform
        bool worth = false;
        bool valid = false;     // the texture shows the current content
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;   // where the copy lands, in output pixels, for tx, ty
        std::uint64_t lastUsed = 0;
    };

    // How the next frame's pieces will be drawn, for the change tracking.
    bool cachesPictures() const override { return targets_; }
    int cachePadding() const override { return CACHE_PADDING_PX; }
    int stillWay(const Shape& shape, const Matrix& m, double alpha) const override;
    int cachedWay(const DisplayObject& object, const Matrix& m) const override;
    Rect shapeBounds(const Shape& shape, const Matrix& m) override;
    Rect textBounds(const TextField& text, const Matrix& m) override;
    // The whole frame, keeping what the change tracking knows.
    void paintStage(const Stage& stage);
    // Every child of the stage through the clip box given, over the stage's background.
    void drawStageArea(const Stage& stage, const SDL_Rect& box, const Matrix& toPixels);

    // The object's own content and its children, through a matrix that already includes its transform.
    void drawContent(const DisplayObject& object, const Matrix& toPixels, double alpha);
    void drawShape(const Shape& shape, const Matrix& m, double alpha);
    void drawMesh(const Mesh& mesh, const Matrix& m, double alpha);
    // The still copy of a shape when it has one (made when due); false to draw it directly.
    bool drawStill(const Shape& shape, const MeshCache::Entry& entry, const Matrix& m, double alpha);
    void dropStill(StillShape& slot);
    void drawText(const TextField& text, const Matrix& m, double alpha);
    void drawBitmap(const Bitmap& bitmap, const Matrix& m, double alpha);
    bool drawCached(const DisplayObject& object, const Matrix& m, double alpha);
    // The copy at the shown orientation, made when missing or stale; false when it cannot be.
    bool drawTurned(const DisplayObject& object, CachedBitmap& slot, const Rect& box, const Matrix& m, double alpha,
                    std::uint64_t signature);
    // Draws the object's content into a fresh or reused target texture, with toTexture mapping
    // its space to the texture's pixels.
    bool renderInto(SDL_Texture*& texture, int w, int h, const DisplayObject& object, const Matrix& toTexture,
                    double alpha = 1);
    // A texture over a local box; axis-aligned boxes take the fast copy path.
    void drawTexture(SDL_Texture* texture, const Rect& localBox, const Matrix& m, double alpha);
    SDL_Texture* imageTexture(const std::shared_ptr<const Image>& image);
    bool visibleOnOutput(const Rect& localBox, const Matrix& m) const;
    bool nearOutput(const Rect& localBox, const Matrix& m) const;
    bool farWithoutMesh(const Shape& shape, const Matrix& m) const;
    void dropCached(const DisplayObject* object);
    // Drops the meshes of the shapes in a subtree.
    void forgetMeshes(const DisplayObject& object);
    void makeRamp();
    // Software rasterisers snap vertices to whole pixels, so there the feather lies outside the
    // edge and pixels inside a shape stay at full colour; GPUs get it centred on the edge.
    Feather featherMode() const { return !feather_ ? Feather::None : software_ ? Feather::Outside : Feather::Centred; }

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFonts> fonts_;
    LogSink log_;
    bool software_ = false;
    bool feather_ = true;
    bool targets_ = false;
    float nudge_ = 0;
    SDL_Texture* ramp_ = nullptr;
    MeshCache meshes_;
    TextTextureCache texts_;
    std::unordered_map<const Image*, ImageTexture> images_;
    std::unordered_map<const DisplayObject*, CachedBitmap> cached_;
    // The turned pictures alive, by what they show: objects built alike share one.
    std::unordered_map<std::uint64_t, std::weak_ptr<TurnedPicture>> turnedByLooks_;
    std::unordered_map<const Shape*, StillShape> still_;
    std::size_t stillPixels_ = 0;
    std::vector<SDL_Vertex> scratch_;
    std::size_t queuedCorners_ = 0;   // triangle corners queued in SDL since drawMesh last ran the queue
    // Paints the letterbox bars beside the stage drawn in area, from a line this far inside it.
    static constexpr int EDGE_INSET_PX = 2;
    void fillBarsFromEdges(const SDL_Rect& area);

    std::uint32_t stageColour_ = 0x000000;
    std::uint32_t letterboxColour_ = 0x000000;
    bool barsFromEdges_ = true;
    std::string unclippedLayer_;
    std::uint64_t frame_ = 0;
    int cacheDepth_ = 0;       // > 0 while drawing into a cached bitmap
    int outputW_ = 0, outputH_ = 0;
    Stats stats_;
    Stats lastStats_;
    std::size_t loggedFailures_ = 0;
    ChangeTracker changes_;   // what the frames drawn by renderStageChanges showed
};

}  // namespace zembra
