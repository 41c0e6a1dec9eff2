// Which part of the output a new frame must redraw, on an output that keeps its pixels from one
// frame to the next. Each frame it walks the stage without drawing and lists the pieces the
// renderer would draw (a shape, a text, a picture, or a cached subtree as one), each with the
// output pixels it may touch, cut to the clip in force, and a signature of what it shows and how
// it goes out. Against the last frame's list, what is new, gone, changed or drawn in another order
// repaints where it was and where it is; the answer is the bounding box of all that.
//
// How a piece is drawn (its mesh's bounds, its text lines' sizes, whether it goes out as a still
// copy) is the renderer's to say: the tracker asks it through Plan.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "runtime/display/Geometry.h"

namespace zembra {

class DisplayObject;
class Shape;
class Stage;
class TextField;

class ChangeTracker {
public:
    // The renderer's view of how it will draw the next frame's pieces.
    class Plan {
    public:
        virtual ~Plan() = default;
        // Whether objects marked cacheAsBitmap go out as one picture of their subtree.
        virtual bool cachesPictures() const = 0;
        // Output pixels around a cached picture's bounds that its copy may touch.
        virtual int cachePadding() const = 0;
        // A number for the way the next draw of a piece will go (directly, as a copy...): a change
        // of way moves pixels by a level or two, so it counts as a change of content.
        virtual int cachedWay(const DisplayObject& object, const Matrix& toPixels) const = 0;
        virtual int stillWay(const Shape& shape, const Matrix& toPixels, double alpha) const = 0;
        // Local bounds of what drawing it would cover; empty when it would not be drawn.
        virtual Rect shapeBounds(const Shape& shape, const Matrix& toPixels) = 0;
        virtual Rect textBounds(const TextField& text, const Matrix& toPixels) = 0;
    };

    // What the output shows apart from the stage's pieces: a change of any of it repaints all.
    struct Output {
        int width = 0, height = 0;
        std::uint32_t stageColour = 0, letterboxColour = 0;
        bool operator==(const Output&) const = default;
    };

    enum class Redraw { Nothing, Part, Whole };
    struct Answer {
        Redraw redraw = Redraw::Whole;
        SDL_Rect box{0, 0, 0, 0};   // for Part: the output pixels to redraw, inside the clip
    };

    // The part is redrawn whole above this share of the stage's pixels.
    static constexpr double MAX_PARTIAL_SHARE = 0.6;

    // Lists this frame's pieces of the stage drawn through toPixels inside clip and compares them
    // with the last frame's. Whole on the first frame, when asked, after forget(), on a change
    // of output, and when the changes cover most of the clip.
    Answer track(const Stage& stage, Plan& plan, const Matrix& toPixels, const SDL_Rect& clip, const Output& output,
                 bool wholeFrame);
    // The output no longer shows what the last frame listed (it was drawn some other way).
    void forget() { valid_ = false; }

    // The box of output pixels a container's clip leaves of a clip already in force; false when
    // none. Shared with the renderer, so both cut the same pixels.
    static bool cutToClip(const Rect& localClip, const Matrix& toPixels, SDL_Rect& clip);

private:
    struct Painted {
        const void* key = nullptr;
        std::uint64_t signature = 0;
        SDL_Rect box{0, 0, 0, 0};
    };
    void collect(const DisplayObject& object, Plan& plan, const Matrix& parentToPixels, double parentAlpha,
                 const SDL_Rect& clip, std::vector<Painted>& out) const;
    // The bounding box of everything that differs between painted_ and painting_; false if nothing.
    bool damage(SDL_Rect& box) const;

    std::vector<Painted> painted_;
    std::vector<Painted> painting_;
    bool valid_ = false;
    Output output_;
};

}  // namespace zembra
