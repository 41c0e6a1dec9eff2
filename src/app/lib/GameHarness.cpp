/*
 * Runs a complete game without a window, so that a caller can move a finger over board cells and
 * read the result back as JSON. The constructor puts the shell on the stage and drains the queue
 * once to bring in the level file. After that, time moves only through frames, advance and the
 * touch steps, which run a frame per cell.
 */
#include "app/lib/GameHarness.h"

#include <stdexcept>

#include "assets/SoundManager.h"
#include "board/GridObject.h"
#include "board/LevelData.h"

namespace zembra {

namespace {

HeadlessPlatform::Options withLevelFile(const std::string& text) {
    HeadlessPlatform::Options options;
    options.packagedFiles[LevelData::LEVEL_FILE] = text;
    return options;
}

}  // namespace

GameHarness::GameHarness(const std::string& levelFileText, int level)
    : clock(session.clock()),
      queue(session.queue()),
      platform(clock, queue, withLevelFile(levelFileText)),
      stage(*session.stage()),
      timers(session.timers()),
      tweens(session.tweens()),
      ticker(session.ticker()),
      context{stage, clock, timers, tweens, platform.services(), queue} {
    session.setPlatformFrame([this] { platform.frame(); });

    shell = std::make_shared<QVR_Stage>(context, run);
    // Adding the shell to the stage runs its start-up, so the boot level has to be set before
    // that.
    if (level > 0) shell->setBootLevel(level);
    // Start-up runs here; the level file (and with it the level) arrives at the first drain.
    stage.addChild(shell);
    queue.drain();
    if (shell->levelFileState() != QVR_Stage::LevelFile::LOADED) throw std::invalid_argument("GameHarness: bad level file");
    shell->createVolumeControl();
}

// The stage comes from the session, which is declared before the platform and so destroyed after
// it. A shell still on the stage would outlive the platform.
GameHarness::~GameHarness() {
    stage.removeChildren();
    shell.reset();
}

void GameHarness::frames(int n) { ticker.runFrames(n); }
void GameHarness::advance(double ms) { ticker.advance(ms); }

// The reference lasts only while the shell keeps this board; fetch it again after a level change.
GridMC& GameHarness::board() const {
    auto board = shell->gridGame();
    if (!board) throw std::logic_error("GameHarness: no board on screen");
    return *board;
}

Point GameHarness::at(int col, int row) const { return board().cellToStage(col, row); }

void GameHarness::press(int col, int row) { finger.put(PointerPhase::Down, at(col, row)); }
void GameHarness::moveTo(int col, int row) { finger.put(PointerPhase::Move, at(col, row)); }
// The finger lifts where it last was, so no cell is needed.
void GameHarness::release() { finger.put(PointerPhase::Up, finger.position()); }

void GameHarness::touch(Cells cells) {
    bool first = true;
    for (const auto& [col, row] : cells) {
        if (first) {
            press(col, row);
            first = false;
        } else {
            moveTo(col, row);
        }
        // Three cells give one Down, two Moves and three frames; drag then adds the Up, with no
        // frame after it.
        frames(1);
    }
}

void GameHarness::drag(Cells cells) {
    touch(cells);
    release();
}

nlohmann::json GameHarness::car(const std::string& color) const {
    const nlohmann::json state = board().toStateJson();
    for (const auto& c : state["cars"]) {
        if (c["color"] == color) return c;
    }
    throw std::out_of_range("GameHarness: no car " + color + " on the board");
}

std::string levelFile(std::initializer_list<std::string> levels, const std::string& speeds) {
    std::string text = "{\"speeds\": " + speeds + ", \"levels\": {";
    int n = 0;
    for (const std::string& level : levels) {
        if (n > 0) text += ", ";
        ++n;
        text += "\"lot_starting_" + std::to_string(n) + "\": " + level;
    }
    return text + "}}";
}

}  // namespace zembra
