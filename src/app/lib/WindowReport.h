// What a tool outside the process needs to drive the game in its real window with a real
// pointer: where the stage sits in the window, every control on screen (an object that listens
// for clicks) with its centre and what a press there would reach in the game's own layers, the
// banner's box, the cell centres of the board, the game's state, a signature of the picture,
// and the object the last real click landed on. Kept in one file (--report), replaced whole
// (written beside it, then renamed), when the picture changed, at most ten times a second, and
// whenever the game goes idle, so a reader always finds the settled screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/GameRoot.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

namespace zembra {

class WindowReport {
public:
    // Where the stage lies in window coordinates (those of the pointer).
    struct Placement {
        double scale = 1;
        double offsetX = 0;
        double offsetY = 0;
        int windowWidth = 0;
        int windowHeight = 0;
    };
    using PlacementSource = std::function<Placement()>;

    static constexpr double MIN_INTERVAL_MS = 100;

    // overlay: the platform's layer above the game (dialogs, ads), left out of "reaches".
    WindowReport(std::string file, std::shared_ptr<Stage> stage, std::shared_ptr<Container> overlay,
                 GameRoot& root, PlacementSource placement);
    ~WindowReport();
    WindowReport(const WindowReport&) = delete;
    WindowReport& operator=(const WindowReport&) = delete;

    // A frame was shown at this time (ms of the run): written if one is due.
    void frameShown(double nowMs);
    // The game has nothing to do for a while: written if anything changed since the last one.
    void idle(double nowMs);

    // The path from the stage to the object, names joined by '/' (for the report and tests).
    static std::string pathOf(const DisplayObject& object);

private:
    void write(double nowMs, bool idle);
    nlohmann::json controls();

    std::string file_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Container> overlay_;
    GameRoot& root_;
    PlacementSource placement_;
    ListenerId clickListener_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t clicks_ = 0;
    std::string lastClick_;
    double lastWriteMs_ = -1e18;
    bool changed_ = true;
};

}  // namespace zembra
