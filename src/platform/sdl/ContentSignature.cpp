/*
 * Folds the visible state of a display subtree into one 64-bit number, in two ways. addContent()
 * mixes in each object's address and a shape's version, which is quick and follows particular
 * objects from frame to frame; addLooks() leaves object addresses out and walks the drawing
 * commands, so separate objects built alike agree. Both recurse through the children and share
 * addText(), addBitmap() and addPlacing(). The mixing depends on order, so the sequence of add()
 * calls is part of the result.
 */
#include "platform/sdl/ContentSignature.h"

#include <functional>
#include <type_traits>
#include <variant>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/text/BitCopy.h"

namespace zembra {

// Takes the double's 64 bits rather than a rounded number, so small changes of position or alpha
// still count.
void ContentSignature::add(double v) { add(bitCopy<std::uint64_t>(v)); }

// std::hash is only sure to repeat its values within one run of the program, so signatures are for
// comparing in memory, not for storing.
void ContentSignature::add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }

void ContentSignature::addText(const TextField& text) {
    add(text.text);
    add(text.fontSize);
    add(static_cast<std::uint64_t>(text.colour));
    // Packs three settings into one number: bold in bit 0, align from bit 1, multiline in bit 4.
    // Bold, an align of 2 and multiline give 1 + 4 + 16 = 21. Align has three bits, so its values
    // must stay below 8.
    add(static_cast<std::uint64_t>(text.bold) | static_cast<std::uint64_t>(text.align) << 1 |
        static_cast<std::uint64_t>(text.multiline) << 4);
    add(text.width);
    add(text.height);
}

void ContentSignature::addBitmap(const Bitmap& bitmap) {
    // The picture counts by address, not by its pixels: Bitmaps sharing one image agree here, and
    // assigning another image changes the value.
    add(static_cast<const void*>(bitmap.image.get()));
    add(bitmap.width);
    add(bitmap.height);
    add(static_cast<std::uint64_t>(bitmap.smoothing));
}

void ContentSignature::addPlacing(const DisplayObject& child) {
    add(child.x);
    add(child.y);
    add(child.scaleX);
    add(child.scaleY);
    add(child.rotation);
    add(child.alpha);
}

// The root's own position, scale and alpha are left out, so moving it keeps its signature; a
// caller that cares about them adds them itself, as ChangeTracker does with the matrix.
void ContentSignature::addContent(const DisplayObject& o) {
    add(static_cast<const void*>(&o));
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) add(shape->graphics.version());
    if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        addText(*text);
    }
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        addBitmap(*bitmap);
    }
    if (const auto* container = dynamic_cast<const Container*>(&o)) {
        if (container->clipRect) {
            add(container->clipRect->x);
            add(container->clipRect->y);
            add(container->clipRect->width);
            add(container->clipRect->height);
        }
        add(static_cast<std::uint64_t>(container->numChildren()));
        for (const auto& child : container->children()) {
            if (!child) continue;
            addPlacing(*child);
            // A hidden child is still walked, so a change below it alters the signature although
            // nothing visible changed.
            add(static_cast<std::uint64_t>(child->visible));
            addContent(*child);
        }
    }
}

// Graphics versions are avoided here because they tell how often an object changed, not what it
// draws; the commands themselves are hashed instead.
void ContentSignature::addLooks(const DisplayObject& o) {
    const auto point = [this](const Point& p) {
        add(p.x);
        add(p.y);
    };
    const auto rect = [this](const Rect& r) {
        add(r.x);
        add(r.y);
        add(r.width);
        add(r.height);
    };
    const auto colour = [this](const Colour& c) {
        add(static_cast<std::uint64_t>(c.rgb));
        add(c.alpha);
    };
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        // The numbers 1 to 4 mark the kind of object, so an empty shape and an empty container do
        // not hash alike.
        add(std::uint64_t{1});
        for (const gfx::Command& command : shape->graphics.commands()) {
            // The command's kind goes in first, which keeps a MoveTo apart from a LineTo to the
            // same point. A kind without a branch below adds only this index, so a new command
            // that carries values needs a branch of its own.
            add(static_cast<std::uint64_t>(command.index()));
            std::visit(
                [&](const auto& c) {
                    using C = std::decay_t<decltype(c)>;
                    if constexpr (std::is_same_v<C, gfx::LineStyle>) {
                        add(c.thickness);
                        colour(c.colour);
                    } else if constexpr (std::is_same_v<C, gfx::BeginFill>) {
                        colour(c.colour);
                    } else if constexpr (std::is_same_v<C, gfx::MoveTo> || std::is_same_v<C, gfx::LineTo>) {
                        point(c.p);
                    } else if constexpr (std::is_same_v<C, gfx::CurveTo>) {
                        point(c.control);
                        point(c.anchor);
                    } else if constexpr (std::is_same_v<C, gfx::Rectangle> || std::is_same_v<C, gfx::Ellipse>) {
                        rect(c.r);
                    } else if constexpr (std::is_same_v<C, gfx::RoundRect>) {
                        rect(c.r);
                        add(c.radius);
                    } else if constexpr (std::is_same_v<C, gfx::Circle>) {
                        point(c.centre);
                        add(c.radius);
                    }
                },
                command);
        }
    }
    if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        add(std::uint64_t{2});
        addText(*text);
    }
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        add(std::uint64_t{3});
        addBitmap(*bitmap);
    }
    if (const auto* container = dynamic_cast<const Container*>(&o)) {
        add(std::uint64_t{4});
        if (container->clipRect) rect(*container->clipRect);
        add(static_cast<std::uint64_t>(container->numChildren()));
        for (const auto& child : container->children()) {
            if (!child) {
                // An empty slot leaves a mark, so the same children around a gap in another place
                // give another value.
                add(std::uint64_t{0});
                continue;
            }
            addPlacing(*child);
            add(static_cast<std::uint64_t>(child->visible));
            addLooks(*child);
        }
    }
}

}  // namespace zembra
