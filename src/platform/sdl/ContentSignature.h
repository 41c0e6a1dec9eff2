// A running hash of what a piece of the display tree shows: its own content (shape version,
// text and its style, picture, clip) and, for a container, every child's transform, alpha,
// visibility and content below it. Equal values mean a new drawing of it would look the same,
// so a cached picture stays valid and an unchanged piece of the frame need not be redrawn.
#pragma once

#include <cstdint>
#include <string>

namespace zembra {

class Bitmap;
class DisplayObject;
class TextField;

class ContentSignature {
public:
    void add(std::uint64_t v) { h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2); }
    void add(double v);
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(const std::string& s);
    // The object itself (its identity and content) and its whole subtree.
    void addContent(const DisplayObject& object);
    // What the subtree draws, by value: two objects built alike (a lot's grid markers) hash
    // alike, whoever they are, so one picture of them can serve both.
    void addLooks(const DisplayObject& object);
    std::uint64_t value() const { return h_; }

private:
    void addText(const TextField& text);
    void addBitmap(const Bitmap& bitmap);
    // A child's place in its parent: position, scale, turn and alpha.
    void addPlacing(const DisplayObject& child);

    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace zembra
