// The store screen, where the player collects free valets, and its list of two offers: rate the
// game once (+5, granted by the shell's rating) and watch a video (+1), after which the video
// offer rests for four hours, counting down on screen. When no video can be had the valet is
// granted all the same, with an alert saying so.
//
// The store is one object for the whole run: the shell keeps it and adds it again on every
// opening. The rest's end is kept in the "WatchAVideoSO" store across restarts. It is a wall-clock
// instant, so the countdown follows the device clock forward (a clock set past the end ends the
// rest at the next tick) but never back: the time left never grows while the game runs, and is
// never more than the full rest (a clock set back while the game was closed), so no change of
// the clock makes the wait longer than four hours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/services/LocalStore.h"
#include "runtime/time/Timer.h"

namespace zembra {

class AdsHost;
struct GameContext;
class LevelHost;
class LinksHost;
class PanelHost;
struct RunState;
class SavedFlags;
class ScreenNavigator;

class StoreIconList : public Container {
public:
    static constexpr const char* STORE_NAME = "WatchAVideoSO";
    static constexpr const char* AVAILABLE_KEY = "isValetAvailable";
    static constexpr const char* END_KEY = "lastVideoWatched";
    static constexpr int WATCH_A_AD_HOUR = 4;
    static constexpr int WATCH_A_AD_MINUTE = 0;
    static constexpr std::int64_t REST_MS = (WATCH_A_AD_HOUR * 60 + WATCH_A_AD_MINUTE) * 60 * 1000;
    static constexpr double TICK_MS = 1000;
    // How far the wall clock may run behind the game's own before the time left is held back.
    static constexpr std::int64_t CLOCK_TOLERANCE_MS = 2000;
    static constexpr int VIDEO_VALETS = 1;

    enum class Phase { AVAILABLE, WAITING, COOLDOWN };

    StoreIconList(GameContext& context, RunState& run, PanelHost& panels, ScreenNavigator& navigator,
                  SavedFlags& saved, LinksHost& links, AdsHost& ads);
    ~StoreIconList() override;

    // Rebuilds the offers from the current state; each time the list is shown.
    void setUpClip();
    // A rewarded video paid out while the store is open.
    void onRewardSuccess();
    // The poll the store asked for found no video: the valet all the same.
    void onFreeReward();
    void createVideoTimer();
    void updateTime();
    void updateWatchAVideoRecord();
    void onVideoClick();
    void onRateClick();

    Phase phase() const;
    static const char* phaseName(Phase phase);
    bool isValetAvailable = true;
    // The end of the running rest, in milliseconds since the Unix epoch; -1 when none is set.
    std::int64_t lastVideoWatched = -1;
    std::shared_ptr<Clip> rate() const { return rate_; }
    std::shared_ptr<Clip> watchAVideo() const { return watchAVideo_; }
    bool isCountdownRunning() const { return timer_ && timer_->running(); }
    // "03 : 59 : 58" for that much time left; never below zero.
    static std::string countdownText(std::int64_t remainingMs);

    // The valet count changed (the store shows it).
    std::function<void()> onValetsChanged;

    nlohmann::json toStateJson() const;
    const char* typeName() const override { return "StoreIconList"; }

private:
    void initVideoDB();
    void showVideoFace(int frame);
    void grantVideoValet(const char* why);
    void leave();
    std::int64_t nowMs() const;
    void logLine(const std::string& line) const;

    GameContext& context_;
    RunState& run_;
    PanelHost& panels_;
    ScreenNavigator& navigator_;
    SavedFlags& saved_;
    LinksHost& links_;
    AdsHost& ads_;
    std::shared_ptr<LocalStore> record_;
    std::shared_ptr<Clip> rate_;
    std::shared_ptr<Clip> watchAVideo_;
    std::unique_ptr<Timer> timer_;
    bool waiting_ = false;
    // The last tick's time left and the game clock then: the wall clock going back cannot make
    // the next tick's time left larger than what the game clock says is left.
    std::optional<std::int64_t> witnessRemaining_;
    double witnessClockMs_ = 0;
};

class Store : public Clip {
public:
    static constexpr const char* SCREEN_NAME = "StoreScreen";

    Store(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels,
          ScreenNavigator& navigator, SavedFlags& saved, LinksHost& links, AdsHost& ads);

    StoreIconList& storeList() const { return *storeList_; }
    const char* typeName() const override { return "Store"; }

    void showValetCount();

private:
    void onAdded();
    void onCloseClick();

    RunState& run_;
    LevelHost& levels_;
    ScreenNavigator& navigator_;
    SavedFlags& saved_;
    std::shared_ptr<StoreIconList> storeList_;
};

}  // namespace zembra
