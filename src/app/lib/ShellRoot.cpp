#include "app/lib/ShellRoot.h"

#include "app/lib/GuestLots.h"
#include "app/lib/StageFinger.h"
#include "lots/DailyLot.h"
#include "lots/DailyStreak.h"

#include "achievements/AchievementsClass.h"
#include "assets/SoundManager.h"
#include "assets/VolumeControl.h"
#include "board/ColourAid.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "assets/SoundManager.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "screens/CodeFieldScreen.h"
#include "screens/HUD.h"
#include "screens/LotEditorScreen.h"
#include "screens/MadeLotsScreen.h"
#include "screens/LevelMapScreen.h"
#include "screens/HelpScreen.h"
#include "screens/ScreenState.h"
#include "screens/ValetBar.h"
#include "screens/Store.h"
#include "shell/ShellAds.h"
#include "shell/ShellLinks.h"

namespace zembra {

namespace {

// The first object of that name that a player can see and press: on the stage, itself and every
// ancestor visible, and listening for clicks.
DisplayObject* findPressable(const Container& parent, const std::string& name) {
    for (const auto& child : parent.children()) {
        if (!child || !child->visible) continue;
        if (child->name == name && child->hasEventListener(EventType::CLICK)) return child.get();
        if (const auto* container = dynamic_cast<const Container*>(child.get())) {
            if (DisplayObject* found = findPressable(*container, name)) return found;
        }
    }
    return nullptr;
}

// The worker's job: the code's lot, or the day's. The answer is shared with the completion.
levelgen::Task<void> findGuestLot(std::shared_ptr<std::pair<std::optional<GuestLot>, std::string>> answer,
                                  std::string code, std::int64_t day, std::optional<std::string> cached) {
    if (code.empty()) {
        answer->first = co_await GuestLots::dailyFromTask(std::move(cached), day, &answer->second);
    } else {
        answer->first = co_await GuestLots::fromCodeTask(std::move(code), &answer->second);
    }
}

// A click at the object's centre, as a tap on it would end.
void click(DisplayObject& button) {
    const Rect box = button.getBounds(nullptr);
    PointerEvent event(EventType::CLICK, box.x + box.width / 2, box.y + box.height / 2, 0);
    button.dispatchEvent(event);
}

}  // namespace

ShellRoot::ShellRoot(GameSession& session, const Services& services, const AppOptions& options)
    : context_{*session.stage(), session.clock(), session.timers(), session.tweens(), services, session.queue()},
      worker_(session.queue()) {
    shell_ = std::make_shared<QVR_Stage>(context_, run_);
    // A press by key is a tap where a finger would land, at the clock's time.
    focus_ = std::make_unique<ShellFocus>(*shell_, [this](Point at) { StageFinger(context_.stage, context_.clock).tap(at); });
    // The shell starts up when the app puts it on the stage: the splash and the intro, or with
    // --level straight into that level.
    if (options.level) shell_->setBootLevel(*options.level);
    bootIntoGuestLot(options, services);
    // A won lot from outside the catalogue leaves its result in its own stores.
    shell_->onGuestLotWon = [stores = services.stores, log = services.log](const GuestLot& lot) {
        GuestLots::recordWin(lot, stores.get(), log);
    };
    // The editor's proofs run on the same worker, one job at a time.
    shell_->lotJobRunner = [this](EditorHost::Job work, std::function<void()> done) {
        worker_.run(std::move(work), std::move(done));
    };
    shell_->lotJobCanceller = [this] { worker_.cancel(); };
    // Switched as the settings would, so the saved value follows the command line.
    if (options.colourAid) shell_->setColourAid(*options.colourAid);
}

void ShellRoot::bootIntoGuestLot(const AppOptions& options, const Services& services) {
    if (options.playCode.empty() && !options.daily) return;
    // Start-up ends on the loading overlay; the proof (or the making of the day's lot) runs on
    // the worker, and its answer starts the lot, or the game as usual with a line in the log.
    shell_->setBootAwaitingLot(true);
    const std::string code = options.playCode;
    const std::optional<std::int64_t> fixed = options.today.empty() ? std::nullopt : DailyLot::parseDate(options.today);
    const std::int64_t day = GuestLots::today(fixed, services.dateTime.get());
    // The worker touches no store: the kept lot of the day is read here and kept on the answer.
    const std::shared_ptr<LocalStore> dailyStore =
        services.stores ? services.stores->open(DailyStreak::STORE_NAME) : nullptr;
    const std::optional<std::string> cached = code.empty() ? GuestLots::cachedDaily(dailyStore.get(), day) : std::nullopt;
    auto answer = std::make_shared<std::pair<std::optional<GuestLot>, std::string>>();
    worker_.run([answer, code, day, cached] { return findGuestLot(answer, code, day, cached); },
        [this, answer, dailyStore, log = services.log, isCode = !code.empty()] {
            if (!answer->first && log) {
                log->write(std::string(isCode ? "lots: the code's lot is not played: " : "daily: no lot of the day to play: ") +
                           answer->second);
            }
            if (answer->first && !isCode) GuestLots::cacheDaily(dailyStore.get(), *answer->first);
            startAwaitedLot(std::move(answer->first));
        });
}

void ShellRoot::startAwaitedLot(std::optional<GuestLot> lot) {
    if (!shell_->isStarted()) {
        // Start-up has not run yet: it ends on the lot, or on the splash as usual.
        shell_->setBootAwaitingLot(false);
        if (lot) shell_->setBootGuestLot(std::move(*lot));
        return;
    }
    shell_->hideLoadingScreen();
    if (lot) {
        shell_->playGuestLot(std::move(*lot));
    } else {
        shell_->showGameModeScreen();
    }
}

bool ShellRoot::playGuestLot(GuestLot lot, std::string& why) {
    if (shell_->levelFileState() == QVR_Stage::LevelFile::FAILED) {
        why = "the level file could not be loaded";
        return false;
    }
    shell_->playGuestLot(std::move(lot));
    return true;
}

ShellRoot::~ShellRoot() {
    worker_.cancel();
    focus_.reset();
    if (shell_) shell_->removeFromParent();
    shell_.reset();
}

nlohmann::json ShellRoot::state() {
    nlohmann::json st;
    st["LevelData"] = shell_->levelData.toJson();
    // Every screen the shell knows, and whether it is up.
    nlohmann::json screens = nlohmann::json::object();
    for (const std::string& slot : shell_->registeredScreens()) screens[slot] = shell_->isScreenShown(slot);
    const char* levelFile = "loading";
    if (shell_->levelFileState() == QVR_Stage::LevelFile::LOADED) levelFile = "loaded";
    if (shell_->levelFileState() == QVR_Stage::LevelFile::FAILED) levelFile = "failed";
    st["shell"] = {{"pauseMuteStatus", shell_->flags.pauseMuteStatus},
                   {"valetUsedCount", shell_->flags.valetUsedCount},
                   {"specialValet1PopUpShown", shell_->flags.specialValet1PopUpShown},
                   {"specialValet2PopUpShown", shell_->flags.specialValet2PopUpShown},
                   {"specialValet1", shell_->flags.specialValet1},
                   {"specialValet2", shell_->flags.specialValet2},
                   {"muteStatus", shell_->sound.muteStatus},
                   {"colourAidStatus", shell_->flags.colourAidStatus},
                   {"isPhone", shell_->flags.isPhone},
                   {"showHelp", shell_->showHelp},
                   {"firstTimeUser", shell_->firstTimeUser},
                   {"netConnectionAvailable", shell_->netConnectionAvailable},
                   {"videoAvailable", shell_->videoAvailable},
                   {"levelFile", levelFile},
                   {"savedStateRead", shell_->savedStateHelper() && shell_->savedStateHelper()->isRead()},
                   {"levelStartWaiting", shell_->isLevelStartWaiting()},
                   {"screens", screens}};
    // While a screen is up: the buttons on it that a press would work.
    nlohmann::json buttons = nlohmann::json::object();
    for (const std::string& slot : shell_->shownScreens()) {
        if (auto object = shell_->screen(slot)) buttons[slot] = ScreenState::liveButtons(*object);
    }
    st["shell"]["buttons"] = buttons;
    nlohmann::json valetBar = {{"phase", "none"}};
    if (auto bar = shell_->screenAs<ValetBar>(QVR_Stage::VALET_BAR_SLOT); bar && shell_->isScreenShown(QVR_Stage::VALET_BAR_SLOT)) {
        valetBar = {{"phase", bar->phaseName()}, {"y", bar->y}};
    }
    st["shell"]["valetBar"] = valetBar;
    st["shell"]["alertShown"] = shell_->alertShown;
    // The lot from outside the catalogue while one is in play (null otherwise).
    nlohmann::json guest = nullptr;
    if (const auto& lot = run_.guest) {
        guest = {{"kind", lot->kindName()}, {"key", lot->key}, {"budget", lot->record.bestMoves},
                 {"won", lot->won ? nlohmann::json{{"moves", lot->won->moves}, {"stars", lot->won->stars}} : nlohmann::json(nullptr)}};
    }
    st["shell"]["guestLot"] = guest;
    // The editor's lot, with the screen's tool, colour and message while it is up; the code field
    // while it is up.
    st["editor"] = shell_->lotEditor().toJson();
    const auto editorScreen = shell_->lotEditorScreen();
    st["editor"]["screen"] = editorScreen ? editorScreen->toJson() : nlohmann::json(nullptr);
    const auto codeField = shell_->codeFieldScreen();
    st["codeField"] = codeField ? codeField->toJson() : nlohmann::json(nullptr);
    const auto madeLots = shell_->madeLotsScreen();
    st["madeLotsScreen"] = madeLots ? madeLots->toJson() : nlohmann::json(nullptr);
    // The proof or making of a lot away from the frame loop: running, and over how many frames.
    st["shell"]["lotWorker"] = {{"busy", worker_.busy()}, {"slices", worker_.slices()}};
    st["shell"]["helpFrom"] = shell_->helpFrom;
    st["shell"]["signedIn"] = shell_->isSignedIn();
    nlohmann::json help = {{"screen", "none"}};
    for (const char* slot : {ScreenNames::HELP, ScreenNames::HELP_2}) {
        if (!shell_->isScreenShown(slot)) continue;
        if (const auto pages = shell_->screenAs<HelpPages>(slot)) {
            help = {{"screen", slot},
                    {"currentPage", pages->currentPage()},
                    {"sliding", pages->isSliding()},
                    {"x", pages->container().x}};
        }
    }
    st["shell"]["help"] = help;
    // Achievement grants made in this run: how often each was reported, each table entry marked.
    nlohmann::json reported = nlohmann::json::object();
    for (const auto& [id, count] : shell_->links().reported()) reported[id] = count;
    nlohmann::json unlocked = nlohmann::json::object();
    for (const auto& [index, count] : shell_->links().unlocked()) unlocked[std::to_string(index)] = count;
    st["shell"]["achievementsReported"] = reported;
    st["shell"]["achievementEntriesUnlocked"] = unlocked;
    // The achievements object: the sign-in flags, the table in memory and the unlocks asked of
    // the client in this run (the table as stored is under /stores/zm_achievements).
    if (const AchievementsClass* achievements = shell_->achievementClass()) st["achievements"] = achievements->stateJson();
    // The ad helper's counters and promotion, the video helper's poll, push, and the store's offer.
    const nlohmann::json services = shell_->adServices().toStateJson();
    st["shell"]["ads"] = services["ads"];
    st["shell"]["video"] = services["video"];
    st["shell"]["push"] = services["push"];
    st["shell"]["remindersScheduled"] = services["remindersScheduled"];
    st["shell"]["videoCallFromStore"] = shell_->videoCallFromStore;
    nlohmann::json store = {{"phase", "closed"}};
    if (const auto open = shell_->storeScreen()) {
        store = open->storeList().toStateJson();
        store["fromLevel"] = shell_->storeOpenedFromLevel;
    }
    st["shell"]["store"] = store;
    if (auto board = shell_->gridGame()) st["board"] = board->toStateJson();
    // The board's keyboard cursor as [column, row], null while it shows none.
    st["cursor"] = nullptr;
    if (const auto board = shell_->gridGame()) {
        if (const auto cell = board->cursorCell()) st["cursor"] = {cell->first, cell->second};
    }
    if (const auto map = shell_->levelMapScreen(); map && shell_->isScreenShown(QVR_Stage::LEVEL_MAP_SLOT)) {
        st["map"] = map->toStateJson();
    }
    // What Enter would press now, by its display path (null: none, or the board has the keys).
    const std::string focusPath = focus_->focusPath();
    st["focus"] = focusPath.empty() ? nlohmann::json(nullptr) : nlohmann::json(focusPath);
    return st;
}

bool ShellRoot::navKey(NavKey key) { return focus_->key(key); }

void ShellRoot::pressKey(const std::string& key) {
    if (key == "mute") {
        // A mute button on screen keeps its icon in step; without one, the shared toggle.
        if (DisplayObject* button = findPressable(*shell_, "muteBtn")) {
            click(*button);
        } else if (auto vc = shell_->vc()) {
            vc->onMute();
        } else if (shell_->sound.muteStatus) {
            shell_->sound.unMuteAllMusic();
        } else {
            shell_->sound.muteAllMusic();
        }
        shell_->showMuteOnHUD();
    } else if (key == "pause") {
        if (shell_->isScreenShown(QVR_Stage::PAUSE_MENU_SLOT)) {
            if (DisplayObject* resume = findPressable(*shell_, "resumeBtn")) click(*resume);
            return;
        }
        const auto board = shell_->gridGame();
        const auto hud = shell_->hud();
        if (!board || !board->stage() || !shell_->levelData.InGame || shell_->levelData.pauseGameStatus || !hud) return;
        if (hud->stage() && hud->visible && hud->pauseBtn().visible) click(hud->pauseBtn());
    } else if (key == "colourAid") {
        shell_->setColourAid(!shell_->flags.colourAidStatus);
    }
}

std::optional<Point> ShellRoot::cellCentre(int column, int row) {
    auto board = shell_->gridGame();
    if (!board) return std::nullopt;
    return board->cellToStage(column, row);
}

bool ShellRoot::startValet(std::string& whyNot) {
    const auto board = shell_->gridGame();
    if (!board) {
        whyNot = "no level is on the board";
        return false;
    }
    if (board->valetSolutions.empty()) {
        whyNot = "level " + std::to_string(board->currentLevelNum) + " has no stored solution to replay";
        return false;
    }
    if (board->valetInProgress) {
        whyNot = "a valet replay is already running";
        return false;
    }
    // A stock valet's start without the spending: the replay, its bar, its win.
    board->onValetClick();
    return true;
}

}  // namespace zembra
