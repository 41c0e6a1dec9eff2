// What the lot editor and the code field ask of the shell: the one editor model of the run (the
// runner's `editor` steps change the same one), work kept off the frame loop (a proof takes up
// to seconds), playing a proven lot on the real board, and the way between these screens. One
// of the shell's narrow hosts, so the two screens can be tried on a small fake.
#pragma once

#include <functional>

#include "board/GuestLot.h"
#include "board/RunState.h"
#include "lots/LotEditor.h"
#include "runtime/GameContext.h"
#include "solver/Stepper.h"

namespace zembra {

class EditorHost {
public:
    // Makes the task to run, where it will run (a worker thread, or the page's frames in slices).
    using Job = std::function<levelgen::Task<void>()>;

    virtual ~EditorHost() = default;

    virtual GameContext& context() const = 0;
    virtual RunState& runState() const = 0;
    virtual LotEditor& lotEditor() = 0;

    // Runs work away from the frame loop, then done on the main thread. One job at a time: a new
    // one, or cancelLotJob, stops the one before, whose done is then never called.
    virtual void runLotJob(Job work, std::function<void()> done) = 0;
    virtual void cancelLotJob() = 0;

    // Plays a proven lot on the board: the editor's as a test (every way off the board leads
    // back to the editor), a code's as a guest lot.
    virtual void testLot(const LevelRecord& proven) = 0;
    virtual void playGuestLot(GuestLot lot) = 0;

    virtual void showLotEditor() = 0;
    // The code field, and the way back from it: to the screen that opened it.
    virtual void showCodeField() = 0;
    virtual void showCodeFieldOrigin() = 0;
    // The lots kept in the store of made lots; back leads to the editor.
    virtual void showMadeLots() = 0;
    virtual void showGameModeScreen() = 0;
};

}  // namespace zembra
