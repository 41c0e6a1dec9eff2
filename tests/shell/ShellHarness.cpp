/*
 * Builds the shell on a headless platform and drives it as a player would. The setup decides the
 * platform's files and the services, which go into the context the shell is made with. A test then
 * calls start(), hands over the level file if it was held back, and moves on with frames, time and
 * taps.
 */
#include "ShellHarness.h"

#include <stdexcept>

#include "app/lib/StageFinger.h"
#include "assets/SoundManager.h"
#include "game/Levels.h"
#include "board/GridCore.h"
#include "board/GridObject.h"
#include "board/LevelData.h"

namespace zembra {

namespace {

// A pointer to what the harness owns for its whole life, in the shape the services take.
template <typename T>
std::shared_ptr<T> borrowed(T& object) {
    // An aliasing pointer with an empty owner: it points at the object but never deletes it.
    return std::shared_ptr<T>(std::shared_ptr<void>{}, &object);
}

}  // namespace

void HeldFileReader::answer(bool ok, const std::string& text, const std::string& error) {
    if (!done_) throw std::logic_error("HeldFileReader: the level file was not asked for");
    // The callback is taken out and the member cleared before the call, so the callback may ask
    // for another file without its new request being wiped. A second answer to the same request
    // throws.
    const auto done = std::move(done_);
    done_ = nullptr;
    done(ok, text, error);
}

HeadlessPlatform::Options ShellHarness::platformOptions(const Setup& setup) {
    HeadlessPlatform::Options options;
    // A held file is left out here, because servicesFor() sends the read to heldFile instead.
    if (setup.levelFile && !setup.holdLevelFile) options.packagedFiles[LevelData::LEVEL_FILE] = *setup.levelFile;
    options.screen = setup.screen;
    return options;
}

Services ShellHarness::servicesFor(const Setup& s) {
    Services services = platform.services();
    services.stores = std::make_shared<RecordingStores>(borrowed(platform.stores()), borrowed(platform.recorder()));
    if (s.holdLevelFile) services.files = heldFile;
    services.serverless = s.serverless;
    return services;
}

// Members are built in the header's order: servicesFor() uses both the platform and heldFile, so
// the context must come after them.
ShellHarness::ShellHarness(Setup s)
    : setup(std::move(s)),
      clock(session.clock()),
      queue(session.queue()),
      platform(clock, queue, platformOptions(setup)),
      stage(*session.stage()),
      timers(session.timers()),
      tweens(session.tweens()),
      ticker(session.ticker()),
      heldFile(std::make_shared<HeldFileReader>(borrowed(platform.recorder()))),
      context{stage, clock, timers, tweens, servicesFor(setup), queue} {
    session.setPlatformFrame([this] { platform.frame(); });
    // The saved data must be in place before the shell is built.
    if (!setup.savedStore.is_null()) platform.stores().store(QVR_Stage::STORE_NAME)->preload(setup.savedStore);
    shell = std::make_shared<QVR_Stage>(context, run);
    if (setup.bootLevel) shell->setBootLevel(*setup.bootLevel);
}

ShellHarness::~ShellHarness() {
    // The stage lets go of the shell first, then the harness does, while the platform and context
    // are still alive.
    stage.removeChildren();
    shell.reset();
}

void ShellHarness::start(bool drain) {
    stage.addChild(shell);
    if (drain) queue.drain();
}

// Needs holdLevelFile and a start() before it; otherwise heldFile has no request and answer()
// throws.
void ShellHarness::answerLevelFile() {
    if (setup.levelFile) {
        heldFile->answer(true, *setup.levelFile);
    } else {
        heldFile->answer(false, "", "no packaged file named \"levelDataJSON_NEW.js\"");
    }
}

void ShellHarness::frames(int n) { ticker.runFrames(n); }
void ShellHarness::advance(double ms) { ticker.advance(ms); }

void ShellHarness::tap(const std::string& path) {
    // child() throws with the names that do exist.
    StageFinger(stage, clock).tap(StageFinger::centreOf(*shell->child(path), path));
}

void ShellHarness::playFromTheIntro() {
    tap("gameClip/introScreen/introBtn");
    tap("gameClip/gameModeScreen/puzzleMode");
    if (shell->isScreenShown(ScreenNames::HELP)) tap("gameClip/helpScreen/closeBtn");
    // The map's tile: the level the player is at.
    shell->startLevel();
}

std::string oneCarLevels(int count) {
    const std::string level = fixtures::oneCar(3);
    std::string text = R"({"speeds": {"RED": 2}, "levels": {)";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ", ";
        text += "\"lot_starting_" + std::to_string(i) + "\": " + level;
    }
    return text + "}}";
}

}  // namespace zembra
