// The game in a web page: the SDL platform for pixels, input and sound (through the browser's
// canvas, WebGL and Web Audio), the browser's own facilities for files, network and links, and
// the desktop's stand-ins for the phone SDKs, all on one session. Options come from the page's
// address (index.html?level=5&seed=3); window.zembraState() answers like the runner's `state`.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/Achievements.h"
#include "app/lib/DesktopApplication.h"
#include "app/lib/GameFactory.h"
#include "app/lib/Options.h"
#include "app/lib/SessionActivity.h"
#include "app/lib/StoresState.h"
#include "art/screens/ScreenPalette.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/standins/DesktopDateTime.h"
#include "platform/desktop/standins/DesktopImmersive.h"
#include "platform/desktop/standins/HouseAdNetwork.h"
#include "platform/desktop/standins/LocalGameServices.h"
#include "platform/desktop/standins/LocalRatePrompt.h"
#include "platform/desktop/standins/LocalRewardedVideo.h"
#include "platform/desktop/standins/OverlayAlerts.h"
#include "platform/headless/HeadlessRandom.h"
#include "platform/sdl/MixerSoundLibrary.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/WebAbsentServices.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebClipboard.h"
#include "platform/web/WebDatabase.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebPackagedFiles.h"
#include "platform/web/WebReachability.h"
#include "platform/web/WebStores.h"
#include "runtime/GameSession.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TreeDump.h"

namespace zembra {

namespace {

// Files the page packs with the game (the level file, the fonts).
constexpr const char* PACKAGED_DIR = "/data";
// The log and the analytics lines live for the page's session only; the stores are kept in
// the page's database.
constexpr const char* SESSION_DIR = "/tmp/zembra";
constexpr std::size_t LOG_ANSWER_BYTES = 64 * 1024;
// A fingertip's reach on a phone, in CSS px around the point touched: a control drawn 24 px
// wide takes touches across the 44 a finger needs.
constexpr double TOUCH_REACH_CSS_PX = 10;

// Returns the last bytes of a file, or an empty string when it cannot be opened. The whole file is
// read first and then cut by bytes, so the answer may begin in the middle of a line: with a limit
// of 65536, a file of 70000 bytes loses its first 4464.
std::string readTail(const std::string& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    return text.size() > most ? text.substr(text.size() - most) : text;
}

// The options of the page's address. What has no meaning in a page (scripts, files, quitting
// after a while) is left out with a log line; an option that does not parse leaves the defaults.
AppOptions pageOptions(Log& log) {
    std::vector<std::string> args = web::queryToArguments(web::pageQuery());
    OptionsResult parsed = parseOptions(args);
    if (!parsed.options) {
        log.write("page: " + parsed.error + "; the game starts with its defaults");
        return AppOptions{};
    }
    AppOptions o = *parsed.options;
    auto drop = [&log](bool given, const char* name) {
        if (given) log.write(std::string("page: --") + name + " has no meaning in a browser; ignored");
        return false;
    };
    o.headless = drop(o.headless, "headless");
    o.help = drop(o.help, "help");
    o.version = drop(o.version, "version");
    if (!o.script.empty()) drop(true, "script"), o.script.clear();
    if (!o.levels.empty()) drop(true, "levels"), o.levels.clear();
    if (!o.dataDir.empty()) drop(true, "data-dir"), o.dataDir.clear();
    if (!o.screenshot.empty()) drop(true, "screenshot"), o.screenshot.clear();
    if (o.afterMs) drop(true, "after"), o.afterMs.reset();
    // ?code=, ?daily and ?today= start the game on that lot as the command line does; a code the
    // game refuses is logged and the game starts as usual.
    if (o.exportCode) drop(true, "export-code"), o.exportCode.reset();
    return o;
}

// Everything the running page holds; it lives as long as the page.
struct WebGame {
    AppOptions options;
    std::shared_ptr<FileLog> log;
    GameSession session;
    std::unique_ptr<SdlWindow> window;
    std::shared_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Container> gameLayer = std::make_shared<Container>();
    std::shared_ptr<Container> overlay = std::make_shared<Container>();
    std::shared_ptr<DesktopApplication> app;
    std::shared_ptr<WebStores> stores;
    std::shared_ptr<MixerSoundLibrary> sound;
    std::shared_ptr<OverlayAlerts> alerts;
    std::shared_ptr<WebClipboard> clipboard;
    std::shared_ptr<SdlTextInput> textInput;
    std::shared_ptr<WebReachability> reachability;
    std::unique_ptr<GameRoot> root;
    std::unique_ptr<SdlApp> sdlApp;
    std::unique_ptr<WebLoop> loop;

    bool start();
    std::string state();
};

bool WebGame::start() {
    std::error_code ec;
    std::filesystem::create_directories(SESSION_DIR, ec);
    log = std::make_shared<FileLog>(SESSION_DIR, false);
    const LogSink sink = [log = log](const std::string& line) { log->write(line); };
    options = pageOptions(*log);
    if (const std::string why = web::databaseLoadError(); !why.empty())
        log->write("stores: the saved progress could not be loaded from the browser's database (" + why +
                   "); the game starts from what it has and keeps it in memory");
    session.setLog(log);

    // The canvas's size on the page (CSS pixels); SDL follows it from then on, at the device
    // pixel ratio.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    SdlWindow::Config config;
    config.width = std::max(64, static_cast<int>(cssW));
    config.height = std::max(96, static_cast<int>(cssH));
    config.resizable = true;
    window = SdlWindow::open(config, sink);
    if (!window) {
        std::cerr << "zembra: the page could not make its canvas drawable (see window.zembraLog())\n";
        return false;
    }
    fonts = std::make_shared<SdlFonts>(sink);
    TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(fonts));
    renderer = std::make_unique<SdlRenderer>(window->renderer(), fonts, sink);
    // Around the 2 : 3 stage the page shows the backdrop's colour (the page's own background
    // too), so a phone's taller screen has no black bands.
    renderer->setLetterboxColour(ScreenPalette::BAR);
    renderer->setBarsFromEdges(false);   // the page's bands are the backdrop's colour, like the page
    // The banner is placed on the screen, as a phone's is: in the band beside the stage when
    // there is one, so the overlay it lives in is drawn there too.
    renderer->setUnclippedLayer("overlay");

    gameLayer->name = "game";
    overlay->name = "overlay";
    SdlWindow* win = window.get();
    auto screen = [win] {
        ScreenMetrics m;
        int w = 0, h = 0;
        win->outputSize(w, h);
        m.widthPx = w;
        m.heightPx = h;
        m.dpi = 96 * emscripten_get_device_pixel_ratio();
        m.phone = web::onPhone() ? 1 : 0;
        return m;
    };
    // The game's end is the page's back: the browser goes where it came from.
    auto pageLog = log;
    app = std::make_shared<DesktopApplication>(screen, [pageLog] {
        pageLog->write("page: the game ended; the page goes back as the browser's back would");
        web::leavePage();
    });

    Services s;
    s.log = log;
    stores = std::make_shared<WebStores>(log, savedStoreRules());
    s.stores = stores;
    s.files = std::make_shared<WebPackagedFiles>(PACKAGED_DIR, session.queue(), log);
    auto http = std::make_shared<WebHttpClient>(session.queue(), log);
    http->setImageDecoder([](const std::string& bytes) { return SdlPictureDecoder::decode(bytes); });
    s.http = http;
    sound = std::make_shared<MixerSoundLibrary>(session.clock(), sink);
    s.sound = sound;
    s.urls = std::make_shared<DesktopUrlOpener>(log, [](const std::string& url) { return web::openInNewTab(url); });
    alerts = std::make_shared<OverlayAlerts>(overlay, session.queue(), log);
    s.alerts = alerts;
    reachability = std::make_shared<WebReachability>(session.queue());
    s.reachability = reachability;
    s.analytics = std::make_shared<JsonLinesAnalytics>(SESSION_DIR, log);
    auto houseAds = std::make_shared<HouseAdNetwork>(overlay, session.queue(), log, screen);
    s.ads = houseAds;
    s.video = std::make_shared<LocalRewardedVideo>(overlay, session.queue(), session.clock(), log);
    s.push = std::make_shared<WebPushClient>(log);
    auto dateTime = std::make_shared<DesktopDateTime>();
    s.dateTime = dateTime;
    s.notifications = std::make_shared<WebNotifications>(log);
    s.gameServices = std::make_shared<LocalGameServices>(overlay, session.queue(), *reachability, stores, achievementList(), log);
    s.ratePrompt = std::make_shared<LocalRatePrompt>(alerts, s.urls, stores, dateTime, session.queue(), log, "1.4");
    s.immersive = std::make_shared<DesktopImmersive>();
    s.random = std::make_shared<HeadlessRandom>(options.seed ? static_cast<std::uint32_t>(*options.seed) : std::random_device{}());
    s.app = app;
    clipboard = std::make_shared<WebClipboard>(session.queue());
    s.clipboard = clipboard;
    // The SDL port turns the page's key events into SDL's text input, as on the desktop.
    textInput = std::make_shared<SdlTextInput>();
    s.textInput = textInput;
    for (const std::string& name : s.missing()) log->write("web platform: no " + name + " service");

    auto soundLib = sound;
    auto storesLib = stores;
    auto net = reachability;
    // On a phone a fingertip reaches TOUCH_REACH_CSS_PX around it, so every control is at
    // least a finger wide; the reach follows the stage's scale on the page.
    auto stage = session.stage();
    const bool phone = web::onPhone();
    auto fingertip = [stage, phone, screen] {
        if (!phone) return;
        const ScreenMetrics m = screen();
        const double scale = SdlRenderer::fitStage(m.widthPx, m.heightPx).scale;
        if (scale > 0) stage->setTouchReach(TOUCH_REACH_CSS_PX * emscripten_get_device_pixel_ratio() / scale);
    };
    fingertip();
    session.setPlatformFrame([soundLib, storesLib, net, fingertip, houseAds] {
        fingertip();
        soundLib->update();
        if (soundLib->anyPlaying()) web::soundWanted();
        storesLib->frame();
        net->frame();
        houseAds->frame();   // the banner follows a change of the page's size
    });

    root = makeGameRoot(session, s, options);
    session.stage()->addChild(gameLayer);
    session.stage()->addChild(overlay);
    gameLayer->addChild(root->display());

    SdlApp::Hooks hooks;
    hooks.advance = [this](double ms) { session.ticker().advanceRealTime(ms); };
    hooks.onBack = [this] { app->pressBack(); };
    hooks.onKey = [this](const std::string& key) { root->pressKey(key); };
    hooks.onNavKey = [this](NavKey key) { return root->navKey(key); };
    hooks.textInput = textInput.get();
    hooks.clipboard = clipboard.get();
    hooks.onActivate = [this] { app->onActivate.dispatch(); };
    hooks.onDeactivate = [this] {
        alerts->closeAll();
        app->onDeactivate.dispatch();
    };
    sdlApp = std::make_unique<SdlApp>(*window, *renderer, session.stage(), hooks, sink);

    WebLoop::Hooks loopHooks;
    loopHooks.idleMs = [this] { return sound->anyFading() ? 0.0 : msUntilWork(session); };
    loopHooks.skipIdle = [this](double ms) { session.ticker().skipIdle(ms); };
    loop = std::make_unique<WebLoop>(*sdlApp, loopHooks);
    session.queue().setOnPost([this] { loop->wake(); });

    web::onBrowserBack([this] {
        loop->wake();
        BackKeyEvent event;
        app->onBackKey.dispatch(event);
        return event.defaultPrevented();
    });
    web::onStateAsked([this] { return state(); });
    web::onSoundAsked([this] { return sound->anyPlaying() || sound->anyFading(); });
    web::onShown([this](bool shown) {
        if (shown) loop->wake();
        sdlApp->setActive(shown);
    });
    web::onLogAsked([this] { return readTail(log->path(), LOG_ANSWER_BYTES); });
    web::onDumpAsked([this](const std::string& path) -> std::string {
        try {
            const auto stage = session.stage();
            return dumpTree(path.empty() ? *stage : *stage->child(path)).dump();
        } catch (const std::exception& e) {
            return nlohmann::json({{"error", e.what()}}).dump();
        }
    });
    web::onCellAsked([this](int column, int row) -> std::string {
        const std::optional<Point> p = root ? root->cellCentre(column, row) : std::nullopt;
        return p ? nlohmann::json({{"x", p->x}, {"y", p->y}}).dump() : std::string("null");
    });
    loop->start();
    web::pageReady();
    return true;
}

std::string WebGame::state() {
    nlohmann::json st = root ? root->state() : nlohmann::json::object();
    if (!st.is_object()) st = nlohmann::json::object();
    // The page keeps no store files: the stores are what the game opened.
    st["stores"] = storesState(*stores, std::string());
    st["storage"] = stores->status();
    st["clockMs"] = session.clock().now();
    st["frames"] = session.ticker().frameCount();
    st["presentedFrames"] = sdlApp ? sdlApp->presentedFrames() : 0;
    st["syncs"] = web::databaseStatus().finished;
    // Where the stage sits on the page, so a tool can turn stage points into page points.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (window) {
        window->outputSize(pw, ph);
        window->windowSize(ww, wh);
    }
    const SdlRenderer::Viewport vp = SdlRenderer::fitStage(pw, ph);
    st["page"] = {{"cssWidth", ww}, {"cssHeight", wh}, {"pixelWidth", pw}, {"pixelHeight", ph},
                  {"stageScale", vp.scale}, {"stageX", vp.offsetX}, {"stageY", vp.offsetY},
                  {"phone", web::onPhone()}, {"touchReach", session.stage()->touchReach()}, {"iterations", loop ? loop->iterations() : 0}, {"workMs", loop ? loop->workMs() : 0.0},
                  {"longestRecentWorkMs", loop ? loop->longestRecentMs() : 0.0}};
    return st.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace
}  // namespace zembra

int main() {
    // The game lives as long as the page: the browser keeps calling its frame loop after main.
    auto* game = new zembra::WebGame();
    if (!game->start()) return 1;
    return 0;
}
