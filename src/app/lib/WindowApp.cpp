// The game in a desktop window: the SDL platform for pixels, input and sound, the desktop
// services for files, network and the stand-ins of the phone SDKs, all on one session.
#include <SDL.h>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "board/LevelData.h"
#include "BuildConfig.h"
#include "app/lib/Achievements.h"
#include "app/lib/DataDir.h"
#include "app/lib/DesktopApplication.h"
#include "app/lib/GameFactory.h"
#include "runtime/GameSession.h"
#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "app/lib/OverrideFileReader.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"
#include "app/lib/SessionActivity.h"
#include "app/lib/WindowReport.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/CurlReachability.h"
#include "platform/desktop/DesktopDirs.h"
#include "platform/desktop/DesktopPackagedFiles.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/JsonFileStores.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/standins/DesktopDateTime.h"
#include "platform/desktop/standins/DesktopImmersive.h"
#include "platform/desktop/standins/DesktopPushClient.h"
#include "platform/desktop/standins/HouseAdNetwork.h"
#include "shell/ShellLinks.h"
#include "platform/desktop/standins/LocalGameServices.h"
#include "platform/desktop/standins/LocalReachability.h"
#include "platform/desktop/standins/LocalRatePrompt.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/desktop/standins/LocalRewardedVideo.h"
#include "platform/desktop/standins/OverlayAlerts.h"
#include "platform/desktop/standins/StoredLocalNotifications.h"
#include "platform/headless/HeadlessRandom.h"
#include "platform/sdl/MixerSoundLibrary.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/TextField.h"
#include "runtime/services/UrlCheck.h"

namespace zembra {

namespace {

constexpr double DEFAULT_SCREENSHOT_AFTER_MS = 2000;

LogSink sinkOf(const std::shared_ptr<Log>& log) {
    return [log](const std::string& line) { log->write(line); };
}

// Being offline is normal for a game: the first probe that finds no network says so once, in
// one calm line on standard error, and nothing else about it reaches the player.
class OfflineNotice : public Reachability {
public:
    OfflineNotice(std::shared_ptr<Reachability> inner, std::shared_ptr<Log> log)
        : inner_(std::move(inner)), log_(std::move(log)) {
        changes_ = inner_->onNetworkChange.add([this] { onNetworkChange.dispatch(); });
    }
    ~OfflineNotice() override { inner_->onNetworkChange.remove(changes_); }

    void probe(std::function<void(bool reachable)> onResult) override {
        inner_->probe([said = said_, log = log_, onResult = std::move(onResult)](bool reachable) {
            if (!reachable && !*said) {
                *said = true;
                std::cerr << "zembra: no network; playing offline (sign-in, achievements, sharing and the video valet "
                             "wait for it)\n";
                if (log) log->write("network: offline; the game plays on without it");
            }
            if (onResult) onResult(reachable);
        });
    }

private:
    std::shared_ptr<Reachability> inner_;
    std::shared_ptr<Log> log_;
    std::shared_ptr<bool> said_ = std::make_shared<bool>(false);
    Signal<>::SlotId changes_ = 0;
};

// A build whose every server address is a reserved .invalid placeholder has no servers: its
// services are this machine's stand-ins, which are always reachable.
bool buildNamesNoServer() {
    return UrlCheck::namesNoServer(config::MAKER_HOST) && UrlCheck::namesNoServer(config::PUSH_HOST) &&
           UrlCheck::namesNoServer(config::REACHABILITY_URL);
}

// Real text metrics for everything the game lays out, in both modes, so a screenshot of a
// scripted run shows the same layout as the window.
std::shared_ptr<SdlFonts> installFonts(const LogSink& log) {
    auto fonts = std::make_shared<SdlFonts>(log);
    TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(fonts));
    return fonts;
}

// A scripted run with a screenshot: the script runs on the headless platform, as the runner
// does, and the final frame is drawn by the real renderer.
int runScriptWithScreenshot(const AppOptions& options) {
    std::string text, why;
    if (!readScriptFile(options.script, text, why)) {
        std::cerr << "zembra: cannot read script " << options.script << ": " << why << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    ScriptParseResult parsed = parseScript(text);
    if (!parsed.ok()) {
        std::cerr << options.script << ": " << parsed.error << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    auto window = SdlWindow::open(SdlWindow::Config{.width = 640, .height = 960, .vsync = false, .hidden = true});
    if (!window) return ScenarioRunner::EXIT_SCRIPT_ERROR;
    auto fonts = installFonts({});
    HeadlessHost host(options);
    host.start();
    ScenarioRunner runner(host, std::cout, std::cerr);
    const int code = runner.run(parsed.commands, options.script);
    SdlRenderer renderer(window->renderer(), fonts);
    renderer.renderStage(*host.session().stage());
    if (!saveScreenshot(window->renderer(), options.screenshot)) return ScenarioRunner::EXIT_SCRIPT_ERROR;
    SDL_RenderPresent(window->renderer());
    return code;
}

}  // namespace

int runWindow(const AppOptions& options) {
    if (!options.script.empty()) {
        if (options.screenshot.empty()) {
            std::cerr << "zembra: a script runs with --headless, or with --screenshot FILE\n";
            return 2;
        }
        return runScriptWithScreenshot(options);
    }

    DesktopDirs dirs = DesktopDirs::fromEnvironment(options.dataDir);
    std::string dirError;
    std::string notSaving;
    if (!dirs.securePrivateRoot(&dirError)) {
        std::cerr << "zembra: " << dirError << "\n";
        notSaving = dirError;
    } else if (!dirs.createAll(&dirError)) {
        std::cerr << "zembra: " << dirError << "\n";
    }
    // The log is for diagnosis: standard error gets only what a player must see.
    auto log = std::make_shared<FileLog>(dirs.stateDir(), false);
    const LogSink sink = sinkOf(log);

    GameSession session;
    session.setLog(log);
    // A worker's completion wakes the loop from an idle sleep.
    session.queue().setOnPost([] { SdlApp::wakeUp(); });

    auto window = SdlWindow::open(SdlWindow::Config{}, sink);
    if (!window) {
        std::cerr << "zembra: no window could be opened (see the log in " << dirs.stateDir() << ")\n";
        return 1;
    }
    auto fonts = installFonts(sink);
    SdlRenderer renderer(window->renderer(), fonts, sink);

    // The game plays below the overlay layer where the stand-ins show their dialogs and ads.
    auto gameLayer = std::make_shared<Container>();
    gameLayer->name = "game";
    auto overlay = std::make_shared<Container>();
    overlay->name = "overlay";

    SdlApp* loop = nullptr;
    // The game's screen is the stage's area of the window: the bars beside it are not the
    // game's, so a banner placed at the screen's top edge sits on the stage, not in a bar.
    auto screen = [&window] {
        ScreenMetrics m;
        int w = 0, h = 0;
        window->outputSize(w, h);
        const SdlRenderer::Viewport vp = SdlRenderer::fitStage(w, h);
        m.widthPx = static_cast<int>(std::lround(STAGE_WIDTH * vp.scale));
        m.heightPx = static_cast<int>(std::lround(STAGE_HEIGHT * vp.scale));
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) m.dpi = ddpi;
        return m;
    };
    auto app = std::make_shared<DesktopApplication>(screen, [&loop] {
        if (loop) loop->quit();
    });

    Services s;
    s.log = log;
    auto stores = std::make_shared<JsonFileStores>(dirs.dataDir(), log, savedStoreRules());
    s.stores = stores;
    if (notSaving.empty()) notSaving = stores->notSavingNotice();
    if (!notSaving.empty() && notSaving != dirError) std::cerr << "zembra: " << notSaving << "\n";
    if (!notSaving.empty()) notSaving[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notSaving[0])));
    // A build tree has data/ beside the executable; an installed game has it under its prefix.
    const std::string exeDir = DesktopDirs::executableDir();
    std::shared_ptr<FileReader> packaged = std::make_shared<DesktopPackagedFiles>(
        exeDir, packagedDataDir(exeDir, (std::filesystem::path(config::SOURCE_DIR) / "data").string()), session.queue(), log);
    if (!options.levels.empty()) {
        packaged = std::make_shared<OverrideFileReader>(packaged, session.queue(),
                                                        std::map<std::string, std::string>{{LevelData::LEVEL_FILE, options.levels}});
    }
    s.files = packaged;
    auto http = std::make_shared<CurlHttpClient>(session.queue(), log);
    http->setImageDecoder([](const std::string& bytes) { return SdlPictureDecoder::decode(bytes); });
    s.http = http;
    auto sound = std::make_shared<MixerSoundLibrary>(session.clock(), sink);
    s.sound = sound;
    s.urls = std::make_shared<DesktopUrlOpener>(log, [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    auto alerts = std::make_shared<OverlayAlerts>(overlay, session.queue(), log);
    s.alerts = alerts;
    // A player who did not start the game from a terminal sees it too, until they press OK: the
    // dialogs closed when the window loses focus bring this one back.
    auto showNotSaving = std::make_shared<std::function<void()>>();
    *showNotSaving = [&session, weakAlerts = std::weak_ptr<OverlayAlerts>(alerts), notSaving,
                      again = std::weak_ptr<std::function<void()>>(showNotSaving)] {
        const auto shown = weakAlerts.lock();
        if (!shown) return;
        shown->show("Progress is not saved", notSaving, {"OK"}, [&session, again](int button) {
            if (button != Alerts::ALERT_DISMISSED) return;
            session.queue().post([again] {
                if (const auto show = again.lock()) (*show)();
            });
        });
    };
    if (!notSaving.empty()) (*showNotSaving)();
    // With servers, the network decides what can be reached; without, everything is local.
    s.serverless = buildNamesNoServer();
    std::shared_ptr<Reachability> reachability;
    if (s.serverless) {
        reachability = std::make_shared<LocalReachability>(session.queue());
        s.reachability = reachability;
        std::cerr << "zembra: this edition has no servers; sign-in, achievements, the video valet and the rate "
                     "prompt run on this computer\n";
        log->write("network: an edition without servers; its services are the local ones and the network is not probed");
    } else {
        reachability = std::make_shared<CurlReachability>(http, config::REACHABILITY_URL);
        s.reachability = std::make_shared<OfflineNotice>(reachability, log);
    }
    s.analytics = std::make_shared<JsonLinesAnalytics>(dirs.stateDir(), log);
    auto houseAds = std::make_shared<HouseAdNetwork>(overlay, session.queue(), log, screen);
    if (s.serverless) {
        houseAds->setTapNotice([alerts] {
            alerts->show(ShellLinks::NO_PAGE_TITLE, ShellLinks::NO_MORE_GAMES_MESSAGE, {"Ok"}, [](int) {});
        });
    } else {
        houseAds->setClickThrough(s.urls, ShellLinks::moreGamesUrl());
    }
    s.ads = houseAds;
    s.video = std::make_shared<LocalRewardedVideo>(overlay, session.queue(), session.clock(), log);
    auto push = std::make_shared<DesktopPushClient>(session.queue(), log, app);
    s.push = push;
    auto dateTime = std::make_shared<DesktopDateTime>();
    s.dateTime = dateTime;
    auto notifications = std::make_shared<StoredLocalNotifications>(stores, dateTime, log);
    s.notifications = notifications;
    auto gameServices = std::make_shared<LocalGameServices>(overlay, session.queue(), *reachability, stores, achievementList(), log);
    s.gameServices = gameServices;
    // Without servers there is no store page for the prompt's "Rate" to open.
    s.ratePrompt = std::make_shared<LocalRatePrompt>(alerts, s.serverless ? nullptr : s.urls, stores, dateTime,
                                                     session.queue(), log, "1.4");
    s.immersive = std::make_shared<DesktopImmersive>();
    s.random = std::make_shared<HeadlessRandom>(options.seed ? static_cast<std::uint32_t>(*options.seed) : std::random_device{}());
    s.app = app;
    auto clipboard = std::make_shared<SdlClipboard>();
    s.clipboard = clipboard;
    auto textInput = std::make_shared<SdlTextInput>();
    s.textInput = textInput;
    if (!s.complete()) {
        for (const std::string& name : s.missing()) log->write("desktop platform: no " + name + " service");
    }

    session.setPlatformFrame([sound, notifications, houseAds] {
        sound->update();
        notifications->frame();
        houseAds->frame();
    });

    auto root = makeGameRoot(session, s, options);
    session.stage()->addChild(gameLayer);
    session.stage()->addChild(overlay);
    gameLayer->addChild(root->display());
    for (const auto& [reason, argument] : options.invokes) push->deliverLaunch(reason, argument);
    std::unique_ptr<WindowReport> report;
    if (!options.report.empty()) {
        report = std::make_unique<WindowReport>(options.report, session.stage(), overlay, *root, [&window] {
            int ww = 0, wh = 0, pw = 0, ph = 0;
            window->windowSize(ww, wh);
            window->outputSize(pw, ph);
            const SdlRenderer::Viewport vp = SdlRenderer::fitStage(pw, ph);
            const double toWindow = pw > 0 ? static_cast<double>(ww) / pw : 1;
            return WindowReport::Placement{vp.scale * toWindow, vp.offsetX * toWindow, vp.offsetY * toWindow, ww, wh};
        });
    }

    double runMs = 0;
    // --after MS ends the run after MS of play (0: after the first presented frame), with a
    // screenshot when one is asked for.
    const double stopAfter = options.afterMs ? *options.afterMs
                             : options.screenshot.empty() ? -1 : DEFAULT_SCREENSHOT_AFTER_MS;
    SdlApp::Hooks hooks;
    bool stopDrawn = false;
    hooks.advance = [&](double ms) {
        session.ticker().advanceRealTime(ms);
        runMs += ms;
        // The last frame is drawn even when it looks like the one before (the screenshot).
        if (stopAfter >= 0 && runMs >= stopAfter && !stopDrawn && loop) loop->requestRedraw();
    };
    hooks.idleMs = [&] {
        if (sound->anyFading()) return 0.0;
        double ms = msUntilWork(session);
        if (report && ms > SdlApp::FRAME_MS) report->idle(runMs);
        if (stopAfter >= 0) ms = std::min(ms, std::max(0.0, stopAfter - runMs));
        return ms;
    };
    hooks.skipIdle = [&](double ms) {
        session.ticker().skipIdle(ms);
        runMs += ms;
    };
    // A dialog or the achievements view sits above the game: the back key closes it and goes
    // no further.
    hooks.onBack = [&app, alerts, gameServices] {
        if (alerts->closeTopOnBack() || gameServices->closeViewOnBack()) return;
        app->pressBack();
    };
    hooks.onKey = [&root](const std::string& key) { root->pressKey(key); };
    hooks.onNavKey = [&root](NavKey key) { return root->navKey(key); };
    hooks.textInput = textInput.get();
    hooks.clipboard = clipboard.get();
    hooks.onActivate = [&app] { app->onActivate.dispatch(); };
    hooks.onDeactivate = [&app, &alerts] {
        alerts->closeAll();
        app->onDeactivate.dispatch();
    };
    hooks.afterRender = [&] {
        if (report) report->frameShown(runMs);
        if (stopAfter >= 0 && runMs >= stopAfter) {
            stopDrawn = true;
            if (!options.screenshot.empty()) saveScreenshot(window->renderer(), options.screenshot, sink);
            if (loop) loop->quit();   // the loop still presents this frame
        }
    };
    // With --level N the first frame shown is the board, not the loading overlay: the level
    // file is read on a worker, so its completion is taken here before the loop starts (for at
    // most a second; a slow disk falls back to the overlay).
    if (options.level) {
        const Uint64 until = SDL_GetTicks64() + 1000;
        while (!root->cellCentre(0, 0) && SDL_GetTicks64() < until) {
            if (session.queue().pending() > 0) session.queue().drain();
            else SDL_Delay(1);
        }
    }
    SdlApp sdlApp(*window, renderer, session.stage(), hooks, sink);
    loop = &sdlApp;
    sdlApp.run();
    loop = nullptr;
    report.reset();
    const SdlApp::FrameTimes& t = sdlApp.frameTimes();
    char line[240];
    std::snprintf(line, sizeof line,
                  "loop: %llu frames presented (%.2f ms each to draw and present), %llu skipped; slowest iteration %.1f ms (#%llu), %llu over %.1f ms",
                  static_cast<unsigned long long>(sdlApp.presentedFrames()),
                  sdlApp.presentedFrames() > 0 ? t.drawingMs / static_cast<double>(sdlApp.presentedFrames()) : 0.0,
                  static_cast<unsigned long long>(sdlApp.skippedPresents()), t.worstMs,
                  static_cast<unsigned long long>(t.worstIteration), static_cast<unsigned long long>(t.overFrame),
                  SdlApp::FRAME_MS);
    log->write(line);
    if (!t.slow.empty()) {
        std::string slow = "slow iterations, over " + std::to_string(static_cast<int>(SdlApp::FrameTimes::SLOW_MS)) +
                           " ms (game + drawing, at ms since the loop began):";
        for (const SdlApp::FrameTimes::Slow& it : t.slow) {
            char one[80];
            std::snprintf(one, sizeof one, " #%llu %.1f+%.1f @%.0f", static_cast<unsigned long long>(it.iteration),
                          it.gameMs, it.drawMs, it.atMs);
            slow += one;
        }
        log->write(slow);
    }
    // Workers post into the session's queue: stop them before it goes.
    session.tweens().killAll();
    session.stage()->removeChildren();
    root.reset();
    return 0;
}

}  // namespace zembra
