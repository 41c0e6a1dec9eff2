#include "platform/sdl/ContentSignature.h"

#include <functional>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/text/BitCopy.h"

namespace zembra {

void ContentSignature::add(double v) { add(bitCopy<std::uint64_t>(v)); }

void ContentSignature::add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }

void ContentSignature::addContent(const DisplayObject& o) {
    add(static_cast<const void*>(&o));
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) add(shape->graphics.version());
    if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        add(text->text);
        add(text->fontSize);
        add(static_cast<std::uint64_t>(text->colour));
        add(static_cast<std::uint64_t>(text->bold) | static_cast<std::uint64_t>(text->align) << 1 |
            static_cast<std::uint64_t>(text->multiline) << 4);
        add(text->width);
        add(text->height);
    }
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        add(static_cast<const void*>(bitmap->image.get()));
        add(bitmap->width);
        add(bitmap->height);
        add(static_cast<std::uint64_t>(bitmap->smoothing));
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
            add(child->x);
            add(child->y);
            add(child->scaleX);
            add(child->scaleY);
            add(child->rotation);
            add(child->alpha);
            add(static_cast<std::uint64_t>(child->visible));
            addContent(*child);
        }
    }
}

}  // namespace zembra
