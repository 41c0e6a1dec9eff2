// The two one-time valet tips (the first start of levels 6 and 19) and the popup that ends their
// free demonstration. A tip offers the valet for free: declining plays the level as usual (and
// logs the level start the shell held back while the tip was up), using it runs the board's
// free replay. The end popup only closes: the board has set the level back to its start.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

struct GameContext;
class LevelHost;
class PanelHost;
struct RunState;

class SpecialValetPopUps {
public:
    // Tip 1 (level 6) or tip 2 (level 19).
    static std::shared_ptr<Clip> buildBegin(GameContext& context, RunState& run, PanelHost& panels,
                                            LevelHost& levels, int tip);
    static std::shared_ptr<Clip> buildEnd(RunState& run, PanelHost& panels);
    // The level whose start a declined tip logs.
    static int tipLevel(int tip);
};

}  // namespace zembra
