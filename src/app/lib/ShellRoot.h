// The game's shell as the app's root: builds the shell on the session (it starts itself up once
// on the stage), and answers the runner's questions from the catalogue, the shell and the board.
#pragma once

#include <memory>

#include "app/lib/GameRoot.h"
#include "app/lib/LotWorker.h"
#include "runtime/GameSession.h"
#include "app/lib/Options.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "shell/QVR_Stage.h"
#include "shell/ShellFocus.h"

namespace zembra {

class ShellRoot : public GameRoot {
public:
    ShellRoot(GameSession& session, const Services& services, const AppOptions& options);
    ~ShellRoot() override;
    std::shared_ptr<DisplayObject> display() override { return shell_; }
    nlohmann::json state() override;
    std::optional<Point> cellCentre(int column, int row) override;
    bool startValet(std::string& whyNot) override;
    void pressKey(const std::string& key) override;
    bool navKey(NavKey key) override;
    bool playGuestLot(GuestLot lot, std::string& why) override;
    LotEditor* lotEditor() override { return &shell_->lotEditor(); }

    // What a test host reaches into: the shell, its context and the run it plays.
    const std::shared_ptr<QVR_Stage>& shell() const { return shell_; }
    GameContext& context() { return context_; }
    RunState& run() { return run_; }

private:
    // --play-code or --daily: start-up ends on that lot instead of the splash.
    void bootIntoGuestLot(const AppOptions& options, const Services& services);
    // The worker's answer: the lot to play, or none (the game goes on without it).
    void startAwaitedLot(std::optional<GuestLot> lot);

    GameContext context_;
    RunState run_;
    std::shared_ptr<QVR_Stage> shell_;
    std::unique_ptr<ShellFocus> focus_;
    LotWorker worker_;   // last: its answers use the shell
};

}  // namespace zembra
