/*
 * Runs the game without a window for a scenario script: the script's steps reach the game through
 * the platform's doubles, the session's virtual clock and the game root. The constructor wires
 * session, platform, stores and lots, in that order, since each is built from the ones before. The
 * game root appears only with build() or start(); until then the calls that need it answer false,
 * none or a reason instead of failing. Touches and typed text go in by the stage finger and the
 * text input, and what came of them is read back through state(), dump() and logText().
 */
#include "app/lib/HeadlessHost.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/lib/DataDir.h"
#include "app/lib/GameFactory.h"
#include "achievements/AchievementList.h"
#include "app/lib/StoresState.h"
#include "platform/desktop/DesktopDirs.h"
#include "platform/desktop/JsonFileStores.h"
#include "runtime/display/Container.h"
#include "board/LevelData.h"
#include "runtime/display/TreeDump.h"
#include "runtime/services/JsonText.h"

namespace zembra {

namespace fs = std::filesystem;

namespace {
// How many of the latest analytics events the state lists one by one.
constexpr std::size_t RECENT_EVENTS = 10;


// mkdtemp replaces the six X's inside the buffer it is given, so the pattern must be a writable
// string of our own, and that same string is then the name of the new folder. An empty string
// means the folder could not be made.
std::string makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "zembra-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Called from the constructor's initializer list, before its body has run, so it works from its
// arguments alone. The fitting's function comes last and can therefore override both the seed and
// the packaged folder set here.
HeadlessPlatform::Options platformOptions(const AppOptions& o, const HeadlessHost::Fitting& fitting) {
    HeadlessPlatform::Options p;
    if (o.seed) p.seed = static_cast<std::uint32_t>(*o.seed);
    p.packagedDirectory = packagedDataDir(DesktopDirs::executableDir(), fs::path(ZEMBRA_DATA_DIR_DEFAULT).string());
    if (fitting.platform) fitting.platform(p);
    return p;
}
}  // namespace

// An empty Fitting means no hooks and JSON file stores, so this form makes a data folder of its
// own when the options name none.
HeadlessHost::HeadlessHost(const AppOptions& options) : HeadlessHost(options, Fitting{}) {}

HeadlessHost::HeadlessHost(const AppOptions& options, const Fitting& fitting)
    : options_(options),
      platform_(std::make_unique<HeadlessPlatform>(session_.clock(), session_.queue(), platformOptions(options, fitting))) {
    dataDir_ = options.dataDir;
    // A temporary folder is made only when the stores are files and no folder was named.
    // ownsDataDir_ marks just that case, so the destructor can never delete a folder the caller
    // passed in.
    if (dataDir_.empty() && !fitting.storesInMemory) {
        dataDir_ = makeTempDir();
        ownsDataDir_ = !dataDir_.empty();
    }
    if (!options.levels.empty() && platform_->packagedFiles()) {
        platform_->packagedFiles()->mapName(LevelData::LEVEL_FILE, options.levels);
    }
    // services_ is the host's own set of services: replacing its stores here changes what the game
    // gets, while platform_ keeps its doubles.
    services_ = platform_->services();
    if (!fitting.storesInMemory) services_.stores = std::make_shared<JsonFileStores>(dataDir_, services_.log, savedStoreRules());
    if (fitting.services) fitting.services(services_, *platform_);
    // Taken after the fitting has had its turn, so if it swaps the stores, the game, the lots and
    // storesJson() all still work on the same ones.
    stores_ = services_.stores;
    session_.setLog(services_.log);
    lots_ = std::make_unique<LotsState>(options.today, services_.dateTime, stores_, services_.log);
    // The reason is dropped here because a refused code does not stop the host: lots_ keeps the
    // verdict and the reason, and state() shows them under "code".
    if (!options.playCode.empty()) {
        std::string why;
        lots_->proveCode(options.playCode, why);
    }
    session_.setPlatformFrame([this] { platform_->frame(); });
}

// The game is destroyed by hand because members outlive the destructor's body: without the reset
// the folder would be removed while the game still existed. The error_code form of remove_all does
// not throw, so a folder that cannot be deleted is left behind quietly.
HeadlessHost::~HeadlessHost() {
    root_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

// A second call keeps the game already built, which lets a caller build first, look at root(), and
// call start() later.
void HeadlessHost::build() {
    if (!root_) root_ = makeGameRoot(session_, services_, options_);
}

void HeadlessHost::start() {
    build();
    session_.stage()->addChild(root_->display());
}

void HeadlessHost::pointer(PointerPhase phase, double x, double y) {
    finger_.put(phase, {x, y});
}

// An empty path means the stage itself, so dump("") gives the whole tree.
std::shared_ptr<DisplayObject> HeadlessHost::find(const std::string& path) const {
    if (path.empty()) return session_.stage();
    return session_.stage()->child(path);   // throws with the names that do exist
}

Point HeadlessHost::centreOf(const std::string& path) {
    return StageFinger::centreOf(*find(path), path);
}

std::optional<Point> HeadlessHost::cellCentre(int column, int row) { return root_ ? root_->cellCentre(column, row) : std::nullopt; }

void HeadlessHost::backKey() { platform_->app().pressBack(); }
bool HeadlessHost::exitRequested() const { return platform_ && platform_->app().exitRequested(); }

void HeadlessHost::pressKey(const std::string& key) {
    if (root_) root_->pressKey(key);
}
bool HeadlessHost::navKey(NavKey key) { return root_ && root_->navKey(key); }
void HeadlessHost::deactivate() { platform_->app().deactivate(); }
void HeadlessHost::activate() { platform_->app().activate(); }
// The argument travels as the single element of an array, even when it is null or an array itself:
// [1,2] arrives as [[1,2]].
void HeadlessHost::invoke(const std::string& reason, const nlohmann::json& argument) {
    platform_->app().invoke(reason, nlohmann::json::array({argument}));
}
void HeadlessHost::setNetwork(bool up) {
    // The device says its network changed, so the game probes again.
    platform_->reachability().setNetworkUp(up);
    // Announced only after the new state is set, so whoever answers the announcement by probing
    // finds the new state and not the old one.
    platform_->reachability().announceChange();
}
void HeadlessHost::setHttpAnswer(const std::string& urlPrefix, int status, const std::string& body) {
    platform_->http().respond(urlPrefix, status, body);
}
// Text that is not JSON does not fail the step: the parse error is logged and the message is still
// delivered, with null as its data.
void HeadlessHost::deliverPush(const std::string& dataText) {
    JsonText::Parsed parsed = JsonText::parse(dataText);
    if (!parsed.ok) {
        services_.log->write("push: message data is not JSON (" + parsed.error + "); delivered as none");
        parsed.value = nullptr;
    }
    platform_->push().deliverMessage(parsed.value);
}
void HeadlessHost::setVideoReady(bool ready) { platform_->video().setVideoReady(ready); }
void HeadlessHost::setSignIn(bool ok) { platform_->gameServices().setSignInSucceeds(ok); }
void HeadlessHost::signOutOfGameServices() { platform_->gameServices().signOut(); }

// A button given in digits alone is taken as an index, anything else as a label: "1" presses by
// index, "OK" and "-1" by label. A label made only of digits can therefore not be reached by its
// text.
bool HeadlessHost::pressAlert(const std::string& button) {
    const bool isIndex = !button.empty() && button.find_first_not_of("0123456789") == std::string::npos;
    return isIndex ? platform_->alerts().press(std::stoi(button)) : platform_->alerts().pressLabel(button);
}

bool HeadlessHost::startValet(std::string& whyNot) {
    if (!root_) {
        whyNot = "the game has not started";
        return false;
    }
    return root_->startValet(whyNot);
}

bool HeadlessHost::proveCode(const std::string& code, std::string& why) { return lots_->proveCode(code, why); }
bool HeadlessHost::makeDaily(std::string& why) { return lots_->makeDaily(why); }

// "daily" makes the day's lot on the spot when none is held for today, while any other word means
// the code lot, which must have been proven beforehand. The lot handed to the game is a copy, so
// the one in lots_ can be played again.
bool HeadlessHost::playLot(const std::string& which, std::string& why) {
    if (!root_) {
        why = "the game has not started";
        return false;
    }
    std::optional<GuestLot> lot;
    if (which == "daily") {
        if (!lots_->dailyLot() && !lots_->makeDaily(why)) return false;
        lot = lots_->dailyLot();
    } else {
        lot = lots_->codeLot();
        if (!lot) {
            why = "no code has been proven winnable yet";
            return false;
        }
    }
    return root_->playGuestLot(std::move(*lot), why);
}
// The editor belongs to the game and the made lots' store to lots_, so the step is carried out by
// lots_ on the editor passed to it.
bool HeadlessHost::editLot(const std::vector<std::string>& args, std::string& why) {
    LotEditor* editor = root_ ? root_->lotEditor() : nullptr;
    if (!editor) {
        why = "no lot editor in this game";
        return false;
    }
    return lots_->edit(*editor, args, why);
}

// Splits the text at each brace. With "ab{enter}c" the brace is at 2: "ab" is typed, Enter is
// pressed, and the scan goes on at 2 + 7 = 9 with "c". Whether a field is active is asked once,
// before the first character, so text after an {enter} is still sent on.
bool HeadlessHost::typeText(const std::string& text, std::string& why) {
    TextInput& input = platform_->textInput();
    if (!input.active()) {
        why = "type: no field takes typed text now";
        return false;
    }
    // {enter} and {erase} are those keys; everything else is typed as it stands.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t brace = text.find('{', at);
        const std::size_t end = brace == std::string::npos ? text.size() : brace;
        if (end > at) input.type(text.substr(at, end - at));
        if (brace == std::string::npos) break;
        if (text.compare(brace, 7, "{enter}") == 0) {
            input.press(TextInput::Key::Enter);
            at = brace + 7;
        } else if (text.compare(brace, 7, "{erase}") == 0) {
            input.press(TextInput::Key::Erase);
            at = brace + 7;
        } else {
            // A brace that starts neither key is typed alone and the scan moves one character on,
            // so "{x}" goes in as "{" and then "x}".
            input.type("{");
            at = brace + 1;
        }
    }
    return true;
}

bool HeadlessHost::setClipboard(const std::string& text, std::string&) {
    platform_->clipboard().setText(text);
    return true;
}

nlohmann::json HeadlessHost::dump(const std::string& path) { return dumpTree(*find(path)); }

nlohmann::json HeadlessHost::storesJson() { return storesState(*stores_, dataDir_); }

// Starts from the game's own state and lays the host's keys over it, replacing keys of the same
// name. The facilities are read from the platform's doubles, not from services_, so a service
// swapped in by a fitting does not show in those parts.
nlohmann::json HeadlessHost::state() {
    nlohmann::json st = root_ ? root_->state() : nlohmann::json::object();
    // Setting a key by name on an array or a string would throw, so a state of another kind is
    // replaced by an empty object.
    if (!st.is_object()) st = nlohmann::json::object();
    st["stores"] = storesJson();
    st["daily"] = lots_->dailyJson();
    // Before the game is built, or when its state has no editor, a fresh editor's state stands in,
    // so scripts can count on the key. "code" differs: it is left out until a code has been tried.
    if (!st.contains("editor")) st["editor"] = LotEditor().toJson();
    if (const nlohmann::json code = lots_->codeJson(); !code.is_null()) st["code"] = code;
    st["clipboard"] = platform_->clipboard().text();
    // The session's virtual clock, which is separate from wallClockMs below, the time of the
    // platform's date service.
    st["clockMs"] = session_.clock().now();
    st["frames"] = session_.ticker().frameCount();
    st["calls"] = platform_->recorder().size();
    // Analytics events: their names in order, how often each was logged, the parameters of the
    // latest of each name, and the latest few events, newest first.
    nlohmann::json counts = nlohmann::json::object();
    nlohmann::json last = nlohmann::json::object();
    nlohmann::json names = nlohmann::json::array();
    // For events a, b, a this gives names [a, b, a], count a 2 and b 1, and for a the parameters
    // of its second logging, as later ones overwrite earlier ones.
    for (const auto& event : platform_->analytics().events()) {
        counts[event.name] = counts.value(event.name, 0) + 1;
        last[event.name] = event.params;
        names.push_back(event.name);
    }
    nlohmann::json recent = nlohmann::json::array();
    const auto& events = platform_->analytics().events();
    // The index runs one above the element it reads, so the unsigned counter can stop at 0 without
    // wrapping and an empty list is never entered. With 12 events it lists elements 11 down to 2.
    for (std::size_t i = events.size(); i > 0 && recent.size() < RECENT_EVENTS; --i) {
        recent.push_back({{"name", events[i - 1].name}, {"params", events[i - 1].params}});
    }
    st["analytics"] = {{"names", names}, {"count", counts}, {"last", last}, {"recent", recent}};
    // The game services as the platform sees them: who is signed in, what it holds unlocked (by
    // the game's names where it knows them), how often its view opened.
    const HeadlessGameServices& services = platform_->gameServices();
    nlohmann::json held = nlohmann::json::array();
    for (const std::string& id : services.unlocked()) {
        const std::string name = AchievementList::nameOf(id);
        held.push_back(name.empty() ? id : name);
    }
    st["gameServices"] = {{"signedIn", services.isSignedIn()}, {"unlocked", held},
                          {"achievementsViewsShown", services.achievementsViewsShown()}};
    // The alerts open now, the oldest first.
    nlohmann::json alerts = nlohmann::json::array();
    for (const auto& dialog : platform_->alerts().open()) {
        alerts.push_back({{"title", dialog.title}, {"message", dialog.message}, {"buttons", dialog.buttons}});
    }
    st["alerts"] = alerts;
    // Every address handed to the system to open, in order.
    st["urlsOpened"] = platform_->urls().opened();
    // Local notifications waiting to fire and those fired, and the wall clock they go by.
    const auto note = [](const LocalNotification& n) {
        return nlohmann::json{{"id", n.id},         {"fireTimeEpochMs", n.fireTimeEpochMs}, {"title", n.title},
                              {"message", n.message}, {"action", n.action},                 {"extra", n.extra}};
    };
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : platform_->notifications().pending()) pending.push_back(note(n));
    nlohmann::json fired = nlohmann::json::array();
    for (const auto& n : platform_->notifications().fired()) fired.push_back(note(n));
    st["notifications"] = {{"pending", pending}, {"fired", fired}};
    st["wallClockMs"] = platform_->dateTime().nowEpochMs();
    return st;
}

std::string HeadlessHost::logText() {
    std::string text;
    for (const std::string& line : platform_->recorder().lines()) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace zembra
