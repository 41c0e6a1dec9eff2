/*
 * Moves the bar through in, hold and out, each step started by the end of the one before: one
 * second up, three still, one down, so five seconds when nothing pauses it. All steps belong to
 * one tween group, which lets the board's pause signal freeze or resume whichever is running.
 */
#include "screens/ValetBar.h"

#include "art/ArtLibrary.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/LevelHost.h"
#include "screens/PanelHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

ValetBar::ValetBar(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels)
    : run_(run), panels_(panels), levels_(levels), tweens_(context.tweens) {
    name = ScreenNames::VALET_BAR;
    ArtLibrary::dress("ValetBar", *this);
    mouseEnabled = false;
    mouseChildren = false;   // a picture: touches go to what lies below
    x = X;
    y = START_Y;
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) stopSlide();
    });
}

ValetBar::~ValetBar() { stopFollowingBoard(); }

const char* ValetBar::phaseName() const {
    switch (phase_) {
        case Phase::IN: return "in";
        case Phase::HOLD: return "hold";
        case Phase::OUT: return "out";
        case Phase::DONE: break;
    }
    return "done";
}

// Killing the group first also drops a pending hold call, which would otherwise slide out a
// restarted bar too early. The bar must be owned by a shared_ptr, or shared_from_this throws.
void ValetBar::startSlide() {
    tweens_.killAll();
    followBoard();
    phase_ = Phase::IN;
    TweenProps in;
    in.y = SHOWN_Y;
    const auto self = std::static_pointer_cast<ValetBar>(shared_from_this());
    tweens_.to(self, SLIDE_SECONDS, in, Ease::QuadOut, [this] {
        tweens_.killTweensOf(*this);
        phase_ = Phase::HOLD;
        tweens_.delayedCall(HOLD_SECONDS, [this] { slideOut(); });
    });
    // A slide started over a paused board waits for it.
    if (run_.levelData.pauseGameStatus) tweens_.pauseAll();
}

void ValetBar::slideOut() {
    phase_ = Phase::OUT;
    TweenProps out;
    out.y = GONE_Y;
    const auto self = std::static_pointer_cast<ValetBar>(shared_from_this());
    tweens_.to(self, SLIDE_SECONDS, out, Ease::QuadOut, [this] {
        tweens_.killTweensOf(*this);
        phase_ = Phase::DONE;
        panels_.clearScreen(ScreenNames::VALET_BAR);
    });
}

void ValetBar::stopSlide() {
    tweens_.killAll();
    stopFollowingBoard();
}

// A repeated start on the same board keeps its slot; another board replaces it, so one pause never
// arrives twice.
void ValetBar::followBoard() {
    const auto board = levels_.board();
    if (board == board_.lock() && pauseSlot_ != 0) return;
    stopFollowingBoard();
    if (!board) return;
    board_ = board;
    pauseSlot_ = board->pauseSignal().add([this](bool paused) {
        if (paused) {
            tweens_.pauseAll();
        } else {
            tweens_.resumeAll();
        }
    });
}

void ValetBar::stopFollowingBoard() {
    // The board is held weakly, so it may be gone already; then there is no signal to leave and
    // just the slot is cleared.
    if (const auto board = board_.lock(); board && pauseSlot_ != 0) board->pauseSignal().remove(pauseSlot_);
    pauseSlot_ = 0;
    board_.reset();
}

}  // namespace zembra
