// The navigation bar under the board: replay, valet, previous level and next level. It acts on
// the board its host has on screen, so a bar left over from a discarded board does nothing. The previous and next buttons are set by updateNavigation, which the board calls
// right after rebuilding the bar; the replay and valet buttons and the valet count are wired at
// the end of the bar's first displayed frame, and that pending step is dropped if the bar is
// removed first. Every listener is released when the bar leaves the stage.
#pragma once

#include <functional>
#include <memory>

#include "board/LevelData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace zembra {

struct GameContext;
class LevelHost;
struct RunState;

class Navigation : public Clip {
public:
    static constexpr int BLINK_STILL = 1;
    static constexpr int BLINK_ON = 2;

    Navigation(GameContext& context, RunState& run, LevelHost& levels);
    ~Navigation() override;

    // Locks or opens the previous and next buttons for the board's level.
    void updateNavigation();
    // The replay button: logs the replay, then the board replays the level.
    void onReplayLevel();
    // Writes the player's valet count on the badge, hiding the badge when there are none.
    void showValetCount();

    Clip& resetBtn() const { return *resetBtn_; }
    Clip& mcValet() const { return *mcValet_; }
    Clip& blink() const { return *blink_; }
    Clip& valetClip() const { return *valetClip_; }
    TextField& valetCount() const { return *valetCount_; }
    Clip& prevBtn() const { return *prevBtn_; }
    Clip& nextBtn() const { return *nextBtn_; }
    // Whether the end-of-first-frame step has run.
    bool isWired() const { return wired_; }

    const char* typeName() const override { return "Navigation"; }

private:
    void onAdded();
    void onFirstFrameEnd();
    void releaseListeners();
    // Opens or locks one arrow button; an open one runs `action` on click.
    void setArrow(Clip& button, ListenerId& listener, bool open, std::function<void()> action);

    GameContext& context_;
    RunState& run_;
    LevelHost& levels_;
    LevelData& levelData;   // the run's, through the host
    std::shared_ptr<Clip> resetBtn_;
    std::shared_ptr<Clip> mcValet_;
    std::shared_ptr<Clip> blink_;
    std::shared_ptr<Clip> valetClip_;
    std::shared_ptr<TextField> valetCount_;
    std::shared_ptr<Clip> prevBtn_;
    std::shared_ptr<Clip> nextBtn_;
    ListenerId frameListener_ = 0;
    ListenerId resetListener_ = 0;
    ListenerId valetListener_ = 0;
    ListenerId prevListener_ = 0;
    ListenerId nextListener_ = 0;
    bool wired_ = false;
};

}  // namespace zembra
