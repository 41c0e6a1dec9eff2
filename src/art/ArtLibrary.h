// Builds every art asset of the game by class name ("GridCar", "HUD", ...): a registry of
// builder functions, each of which dresses a Clip with the frames, frame handler and named
// children its asset class promises. Game parts only ever show frames and set texts on what
// comes out of here.
//
// The table is code, not state: it is filled once from registerBuiltIns() and holds builders
// only, never anything of a run. Art that places assets of a game class (the map's level
// buttons) takes a maker from the game part that builds it (LevelMapArt) instead.
//
// Register new assets in registerBuiltIns() in ArtLibrary.cpp, not from static initialisers in
// their own files: the game is linked from static libraries, and a file nothing refers to is
// dropped with its initialiser. registerAsset() at run time (tests, tools) works too.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"

namespace zembra {

class ArtLibrary {
public:
    // Dresses a fresh, empty Clip (1 frame, no children) as the asset.
    using Builder = std::function<void(Clip& clip)>;

    // Adds or replaces the builder of an asset class; an empty name or builder throws
    // std::invalid_argument.
    static void registerAsset(const std::string& className, Builder builder);

    // A new Clip dressed as the asset. An unknown name throws std::out_of_range listing the known
    // ones: art is code, so a missing class is a bug to surface at once.
    static std::shared_ptr<Clip> create(const std::string& className);
    // Dresses an existing clip, for classes that are a Clip themselves (the board's pieces).
    // Throws like create().
    static void dress(const std::string& className, Clip& clip);

    static bool has(const std::string& className);
    // Every registered class name, sorted.
    static std::vector<std::string> names();

private:
    static std::map<std::string, Builder>& registry();
    static void registerBuiltIns(std::map<std::string, Builder>& table);
    static const Builder& builderOf(const std::string& className);
};

}  // namespace zembra
