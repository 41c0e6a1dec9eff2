#include "runtime/display/TreeDump.h"

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

namespace zembra {

nlohmann::json dumpTree(const DisplayObject& root) {
    nlohmann::json node = {
        {"name", root.name}, {"type", root.typeName()}, {"visible", root.visible}, {"x", root.x}, {"y", root.y}};
    if (const auto* clip = dynamic_cast<const Clip*>(&root)) {
        node["frame"] = clip->currentFrame();
        if (const std::string& label = clip->currentLabel(); !label.empty()) node["label"] = label;
    }
    if (const auto* field = dynamic_cast<const TextField*>(&root)) node["text"] = field->text;
    if (const auto* container = dynamic_cast<const Container*>(&root)) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : container->children()) children.push_back(dumpTree(*child));
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace zembra
