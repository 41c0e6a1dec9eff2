/*
 * Runs the game on the headless host, one step at a time, for tests. Construction fits the host
 * with recording stores and a chosen source for the level file, then builds the shell without
 * starting it. start() sets it going, and frames(), advance() and the pointer helpers move it on.
 * With a held level file, answerLevelFile() has to follow the game's request for it.
 */
#include "app/testing/TestGame.h"

#include <stdexcept>

#include "app/lib/Options.h"
#include "app/testing/RecordingStores.h"
#include "board/LevelData.h"
#include "screens/ScreenNames.h"

namespace zembra {

namespace {

// A pointer to what the game owns for its whole life, in the shape the services take.
template <typename T>
std::shared_ptr<T> borrowed(T& object) {
    // Sharing an empty owner gives a pointer that deletes nothing, so the object must outlive
    // every copy of it.
    return std::shared_ptr<T>(std::shared_ptr<void>{}, &object);
}

AppOptions optionsFor(const TestGame::Setup& setup) {
    AppOptions options;
    options.level = setup.bootLevel;
    return options;
}

// A level of 0 or less leaves bootLevel unset.
TestGame::Setup startedIn(const std::string& levelFile, int level) {
    TestGame::Setup setup;
    setup.levelFile = levelFile;
    if (level > 0) setup.bootLevel = level;
    return setup;
}

}  // namespace

HeadlessHost::Fitting TestGame::fitting() {
    HeadlessHost::Fitting f;
    f.platform = [this](HeadlessPlatform::Options& options) {
        options.packagedDirectory.clear();
        // A held file is not listed here, since its text comes through answerLevelFile() instead.
        if (setup.levelFile && !setup.holdLevelFile) options.packagedFiles[LevelData::LEVEL_FILE] = *setup.levelFile;
        options.screen = setup.screen;
    };
    f.storesInMemory = true;
    f.services = [this](Services& services, HeadlessPlatform& p) {
        services.stores = std::make_shared<RecordingStores>(borrowed(p.stores()), borrowed(p.recorder()));
        // Made in either case, but it becomes the file service only when the setup holds the level
        // file.
        heldFile = std::make_shared<HeldFileReader>(borrowed(p.recorder()));
        if (setup.holdLevelFile) services.files = heldFile;
        services.serverless = setup.serverless;
    };
    return f;
}

// Builds through the host and checks that the root is a ShellRoot, because the constructor takes
// run, context and shell from it.
ShellRoot& TestGame::buildRoot() {
    // What an earlier run saved is in place before the shell first opens the store.
    if (!setup.savedStore.is_null()) host.platform().stores().store(QVR_Stage::STORE_NAME)->preload(setup.savedStore);
    host.build();
    auto* shellRoot = dynamic_cast<ShellRoot*>(host.root());
    if (!shellRoot) throw std::logic_error("TestGame: the host built no shell");
    return *shellRoot;
}

// The references point into the host, which takes its options from setup, so setup has to be ready
// first, then the host, then the root. Members are initialised in the order of their declaration,
// not of this list.
TestGame::TestGame(Setup s)
    : setup(std::move(s)),
      host(optionsFor(setup), fitting()),
      session(host.session()),
      clock(session.clock()),
      queue(session.queue()),
      platform(host.platform()),
      stage(*session.stage()),
      timers(session.timers()),
      tweens(session.tweens()),
      ticker(session.ticker()),
      root(buildRoot()),
      run(root.run()),
      context(root.context()),
      shell(root.shell()) {}

// The constructor it delegates to has finished by the time this body runs, so a throw from here
// still runs the destructor.
TestGame::TestGame(const std::string& levelFileText, int level, StartNow) : TestGame(startedIn(levelFileText, level)) {
    // Start-up runs here; the level file (and with it the level) arrives at the first drain.
    start();
    if (shell->levelFileState() != QVR_Stage::LevelFile::LOADED) throw std::invalid_argument("TestGame: bad level file");
    shell->createVolumeControl();
}

// Empties the stage and lets go of the shell while the host and its session still exist; the
// members themselves go after this body.
TestGame::~TestGame() {
    stage.removeChildren();
    shell.reset();
}

// With drain false, completions posted during start-up stay in the queue, so a test can look at
// the state before they arrive.
void TestGame::start(bool drain) {
    host.start();
    if (drain) queue.drain();
}

// Answers with the setup's text, or with a failure when it has none. Throws if the file has not
// been asked for, or was already answered.
void TestGame::answerLevelFile() {
    if (setup.levelFile) {
        heldFile->answer(true, *setup.levelFile);
    } else {
        heldFile->answer(false, "", "no packaged file named \"" + std::string(LevelData::LEVEL_FILE) + "\"");
    }
}

void TestGame::frames(int n) { ticker.runFrames(n); }
void TestGame::advance(double ms) { ticker.advance(ms); }

void TestGame::tap(const std::string& path) {
    // child() throws with the names that do exist.
    StageFinger(stage, clock).tap(StageFinger::centreOf(*shell->child(path), path));
}

void TestGame::playFromTheIntro() {
    tap("gameClip/introScreen/introBtn");
    tap("gameClip/gameModeScreen/puzzleMode");
    // The help screen does not have to appear, so it is closed only when shown.
    if (shell->isScreenShown(ScreenNames::HELP)) tap("gameClip/helpScreen/closeBtn");
    // The map's tile: the level the player is at.
    shell->startLevel();
}

// Looks the board up on each call, so at() and car() use the one on screen now. Don't keep the
// reference across a change of level.
GridMC& TestGame::board() const {
    auto board = shell->gridGame();
    if (!board) throw std::logic_error("TestGame: no board on screen");
    return *board;
}

Point TestGame::at(int col, int row) const { return board().cellToStage(col, row); }

void TestGame::press(int col, int row) { finger.put(PointerPhase::Down, at(col, row)); }
void TestGame::moveTo(int col, int row) { finger.put(PointerPhase::Move, at(col, row)); }
// Lifts the finger where it last was, so no cell is needed.
void TestGame::release() { finger.put(PointerPhase::Up, finger.position()); }

// Presses the first cell and moves through the rest, with one frame after each so the game can
// react. Three cells give one press, two moves and three frames. The finger stays down until
// release().
void TestGame::touch(Cells cells) {
    bool first = true;
    for (const auto& [col, row] : cells) {
        if (first) {
            press(col, row);
            first = false;
        } else {
            moveTo(col, row);
        }
        frames(1);
    }
}

void TestGame::drag(Cells cells) {
    touch(cells);
    release();
}

// Returns a copy of the first match, a snapshot that does not follow later moves.
nlohmann::json TestGame::car(const std::string& color) const {
    const nlohmann::json state = board().toStateJson();
    for (const auto& c : state["cars"]) {
        if (c["color"] == color) return c;
    }
    throw std::out_of_range("TestGame: no car " + color + " on the board");
}

// Inserts the speeds and levels as raw JSON text, unchecked, and numbers the levels from 1 in the
// order given: two levels become "lot_starting_1" and "lot_starting_2". An empty list gives an
// empty "levels" object.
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
