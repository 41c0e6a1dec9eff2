/*
 * Looks up a builder function by class name in one shared table and runs it on a Clip, either a
 * new one or the caller's own. The table fills itself on first use, so lookups and registrations
 * work in any order. Mutation and lookup take no lock.
 */
#include "art/ArtLibrary.h"

#include <stdexcept>

#include "art/pieces/PieceArt.h"
#include "art/screens/ScreenArt.h"

namespace zembra {

std::map<std::string, ArtLibrary::Builder>& ArtLibrary::registry() {
    static std::map<std::string, Builder> table = [] {
        std::map<std::string, Builder> t;
        registerBuiltIns(t);
        return t;
    }();
    return table;
}

// Takes the table as a parameter because it runs while registry()'s static is still being
// initialised; calling registry() or registerAsset() from here would re-enter that initialisation,
// which is undefined behaviour.
void ArtLibrary::registerBuiltIns(std::map<std::string, Builder>& table) {
    // Assignment lets a later entry win, so a screen asset replaces a piece of the same name.
    const auto add = [&table](const std::string& name, Builder builder) { table[name] = std::move(builder); };
    PieceArt::registerAll(add);
    ScreenArt::registerAll(add);
}

void ArtLibrary::registerAsset(const std::string& className, Builder builder) {
    if (className.empty() || !builder) {
        throw std::invalid_argument("ArtLibrary: an asset needs a class name and a builder (got \"" + className + "\")");
    }
    registry()[className] = std::move(builder);
}

const ArtLibrary::Builder& ArtLibrary::builderOf(const std::string& className) {
    const auto& table = registry();
    const auto it = table.find(className);
    if (it == table.end()) {
        std::string known;
        for (const auto& [name, builder] : table) known += (known.empty() ? "" : ", ") + name;
        throw std::out_of_range("ArtLibrary: no asset class \"" + className + "\"; known: " + known);
    }
    return it->second;
}

std::shared_ptr<Clip> ArtLibrary::create(const std::string& className) {
    const Builder builder = builderOf(className);   // a builder may register others
    auto clip = std::make_shared<Clip>();
    builder(*clip);
    return clip;
}

void ArtLibrary::dress(const std::string& className, Clip& clip) {
    // Copied so that a builder re-registering its own name does not destroy the function being
    // run. The clip is not reset first.
    const Builder builder = builderOf(className);
    builder(clip);
}

bool ArtLibrary::has(const std::string& className) { return registry().contains(className); }

std::vector<std::string> ArtLibrary::names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : registry()) out.push_back(name);
    return out;
}

}  // namespace zembra
