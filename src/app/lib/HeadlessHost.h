// The game on the headless platform, driven by a scenario script: a session with a virtual
// clock, the recording doubles for every facility but the stores, which are the desktop's real
// JSON files so that two runs on one folder see one saved state. The tests and the level
// verifier build their games here too (TestGame), fitted with files and stores of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/lib/GameRoot.h"
#include "app/lib/LotsState.h"
#include "runtime/GameSession.h"
#include "app/lib/Options.h"
#include "app/lib/ScenarioHost.h"
#include "platform/headless/HeadlessPlatform.h"

namespace zembra {

class HeadlessHost : public ScenarioHost {
public:
    // Another make of the same game, for a program that plays it headless in-process (the tests,
    // the level verifier): its own packaged files and screen, the stores kept in memory, its own
    // touches on the services the game is given.
    struct Fitting {
        // Changes the platform's options; by default the packaged files are the data folder's.
        std::function<void(HeadlessPlatform::Options&)> platform;
        // The platform's stores in memory instead of JSON files in a data folder (none is made).
        bool storesInMemory = false;
        // Changes the services once the stores are chosen, before anything uses them.
        std::function<void(Services&, HeadlessPlatform&)> services;
    };

    explicit HeadlessHost(const AppOptions& options);
    HeadlessHost(const AppOptions& options, const Fitting& fitting);
    ~HeadlessHost() override;

    // Builds the game (or the demo scene) without putting it on the stage, once.
    void build();
    // Puts the game on the stage (built first if need be) and runs its start-up.
    void start();
    // The game built, or null before build().
    GameRoot* root() { return root_.get(); }

    void advance(double ms) override { session_.advance(ms); }
    void frames(int n) override { session_.runFrames(n); }
    void pointer(PointerPhase phase, double x, double y) override;
    Point centreOf(const std::string& path) override;
    std::optional<Point> cellCentre(int column, int row) override;
    void backKey() override;
    void pressKey(const std::string& key) override;
    bool navKey(NavKey key) override;
    void deactivate() override;
    void activate() override;
    void invoke(const std::string& reason, const nlohmann::json& argument) override;
    void setNetwork(bool up) override;
    void setHttpAnswer(const std::string& urlPrefix, int status, const std::string& body) override;
    void deliverPush(const std::string& dataText) override;
    void setVideoReady(bool ready) override;
    void setSignIn(bool ok) override;
    void signOutOfGameServices() override;
    bool pressAlert(const std::string& button) override;
    bool startValet(std::string& whyNot) override;
    nlohmann::json dump(const std::string& path) override;
    nlohmann::json state() override;
    std::string logText() override;
    bool exitRequested() const override;
    bool proveCode(const std::string& code, std::string& why) override;
    bool makeDaily(std::string& why) override;
    bool playLot(const std::string& which, std::string& why) override;
    bool editLot(const std::vector<std::string>& args, std::string& why) override;
    bool typeText(const std::string& text, std::string& why) override;
    bool setClipboard(const std::string& text, std::string& why) override;

    GameSession& session() { return session_; }
    HeadlessPlatform& platform() { return *platform_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::shared_ptr<DisplayObject> find(const std::string& path) const;
    nlohmann::json storesJson();

    AppOptions options_;
    GameSession session_;
    StageFinger finger_{*session_.stage(), session_.clock()};
    std::unique_ptr<HeadlessPlatform> platform_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::shared_ptr<LocalStores> stores_;
    Services services_;
    std::unique_ptr<GameRoot> root_;
    std::unique_ptr<LotsState> lots_;
};

}  // namespace zembra
