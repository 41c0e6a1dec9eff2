// The valet bar: a picture that slides up from below the screen when a valet replay starts,
// stays three seconds and slides away again, then asks the shell to clear it. The slide is this
// bar's own tweens, held while the board that started it is paused (it follows the board's
// pause signal, so it stops in the same frame as the cars). Clearing the bar, at any point,
// ends its slide at once.
#pragma once

#include <memory>

#include "runtime/Signal.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/TweenGroup.h"

namespace zembra {

class BoardControls;
struct GameContext;
struct RunState;
class LevelHost;
class PanelHost;

class ValetBar : public Clip {
public:
    static constexpr double X = 320;
    static constexpr double START_Y = 970;   // just below the visible area
    static constexpr double SHOWN_Y = 830;
    static constexpr double GONE_Y = 1000;
    static constexpr double SLIDE_SECONDS = 1;
    static constexpr double HOLD_SECONDS = 3;

    enum class Phase { IN, HOLD, OUT, DONE };

    ValetBar(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels);
    ~ValetBar() override;

    // Slides in from where the bar is now; a second call starts the slide over.
    void startSlide();
    Phase phase() const { return phase_; }
    // "in", "hold", "out" or "done", for the runner's state.
    const char* phaseName() const;

    const char* typeName() const override { return "ValetBar"; }

private:
    void slideOut();
    void followBoard();
    void stopFollowingBoard();
    void stopSlide();

    RunState& run_;
    PanelHost& panels_;
    LevelHost& levels_;
    TweenGroup tweens_;
    Phase phase_ = Phase::IN;
    std::weak_ptr<BoardControls> board_;
    Signal<bool>::SlotId pauseSlot_ = 0;
};

}  // namespace zembra
