/*
 * Carries calls both ways between the game and the page's JavaScript. Calls out go through small
 * script functions, most of which look for a hook on Module and do nothing when the page has not
 * set it. Calls in arrive at the exported C functions at the end, which run the callback the game
 * stored earlier through the matching setter. Until a callback is stored, the page gets a fixed
 * default answer.
 */
#include "platform/web/WebBrowser.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace zembra::web {

namespace {

// A static inside a function is built on first use, so storing a handler works however early it
// happens. The setter and the exported function both go through this reference and so see the same
// handler; the accessors below work alike.
std::function<bool()>& backHandler() {
    static std::function<bool()> handler;
    return handler;
}
std::function<bool()>& soundAnswer() {
    static std::function<bool()> answer;
    return answer;
}
std::function<void(bool)>& shownHandler() {
    static std::function<void(bool)> handler;
    return handler;
}
std::function<std::string()>& stateAnswer() {
    static std::function<std::string()> answer;
    return answer;
}
std::function<std::string()>& logAnswer() {
    static std::function<std::string()> answer;
    return answer;
}
std::function<std::string(const std::string&)>& dumpAnswer() {
    static std::function<std::string(const std::string&)> answer;
    return answer;
}
std::function<std::string(int, int)>& cellAnswer() {
    static std::function<std::string(int, int)> answer;
    return answer;
}
// The last answer handed to the page; it stays valid until the next question.
std::string& lastAnswer() {
    // Shared by the state, dump, cell and log answers. The page receives a bare pointer into this
    // string, so it must outlive the call, and a question of any of the four kinds overwrites the
    // previous answer.
    static std::string text;
    return text;
}

// Gives -1 for anything but a hex digit, which decode uses to tell a real escape from a stray
// percent sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works byte by byte, so a UTF-8 character escaped as several bytes comes out whole. A '%' without
// two hex digits after it is kept as it stands: "50%" stays "50%".
std::string decode(const std::string& part) {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < part.size() && hexValue(part[i + 1]) >= 0 && hexValue(part[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(hexValue(part[i + 1]) * 16 + hexValue(part[i + 2]));
            // Skips the two digits; the loop's own step then passes the last of them.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// clang-format off
EM_JS(char*, zembra_page_query, (), {
    var q = (typeof location != "undefined" && location.search) ? location.search.substring(1) : "";
    return stringToNewUTF8(q);
});
EM_JS(int, zembra_open_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        // With noopener the browser hands back no window even when it opened one.
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, zembra_leave_page, (), {
    if (Module.zembraLeave) Module.zembraLeave();
});
// A page without the hook counts as not being a phone.
EM_JS(int, zembra_on_phone, (), {
    return Module.zembraPhone && Module.zembraPhone() ? 1 : 0;
});
EM_JS(void, zembra_sound_wanted, (), {
    if (Module.zembraAudio) Module.zembraAudio.wake();
});
EM_JS(void, zembra_page_ready, (), {
    if (Module.zembraReady) Module.zembraReady();
});
// clang-format on

}  // namespace

// Splits first and decodes afterwards, so an escaped '&' or '=' (%26, %3D) stays inside its key or
// value. For "level=5&demo" the pairs are cut at 0 to 7 and 8 to 12; start then becomes 13, past
// the size of 12, and the loop ends.
std::vector<std::string> queryToArguments(const std::string& query) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            // Without '=' eq is npos, and substr then takes the whole pair as the key. Only the
            // first '=' splits, so "a=b=c" has the value "b=c".
            const std::string key = decode(pair.substr(0, eq));
            const std::string value = eq == std::string::npos ? std::string() : decode(pair.substr(eq + 1));
            if (!key.empty()) {
                args.push_back("--" + key);
                if (!value.empty()) args.push_back(value);
            }
        }
        start = end + 1;
    }
    return args;
}

// The script allocates the text with malloc, so it is copied and then freed here.
std::string pageQuery() {
    char* q = zembra_page_query();
    std::string out = q ? q : "";
    std::free(q);
    return out;
}

bool openInNewTab(const std::string& url) { return zembra_open_tab(url.c_str()) != 0; }

// Storing replaces the earlier handler, and storing an empty function brings back the default
// answer.
void onBrowserBack(std::function<bool()> handler) { backHandler() = std::move(handler); }
void leavePage() { zembra_leave_page(); }
bool onPhone() { return zembra_on_phone() != 0; }
void soundWanted() { zembra_sound_wanted(); }
void onSoundAsked(std::function<bool()> answer) { soundAnswer() = std::move(answer); }
void onShown(std::function<void(bool)> handler) { shownHandler() = std::move(handler); }
void onStateAsked(std::function<std::string()> answer) { stateAnswer() = std::move(answer); }
void onLogAsked(std::function<std::string()> answer) { logAnswer() = std::move(answer); }
void onDumpAsked(std::function<std::string(const std::string&)> answer) { dumpAnswer() = std::move(answer); }
void onCellAsked(std::function<std::string(int, int)> answer) { cellAnswer() = std::move(answer); }
void pageReady() { zembra_page_ready(); }

}  // namespace zembra::web

extern "C" {

// Returns 1 only when a handler is stored and it used the back. The handler is tested first
// because calling an empty std::function throws.
EMSCRIPTEN_KEEPALIVE int zembra_browser_back() {
    auto& handler = zembra::web::backHandler();
    return handler && handler() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zembra_sound_busy() {
    auto& answer = zembra::web::soundAnswer();
    return answer && answer() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zembra_page_shown(int shown) {
    if (auto& handler = zembra::web::shownHandler()) handler(shown != 0);
}

EMSCRIPTEN_KEEPALIVE const char* zembra_state() {
    auto& answer = zembra::web::stateAnswer();
    zembra::web::lastAnswer() = answer ? answer() : std::string("{}");
    return zembra::web::lastAnswer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zembra_dump(const char* path) {
    auto& answer = zembra::web::dumpAnswer();
    // A null path is passed on as empty text, since a std::string must not be built from a null
    // pointer.
    zembra::web::lastAnswer() = answer ? answer(path ? path : "") : std::string("null");
    return zembra::web::lastAnswer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zembra_cell(int column, int row) {
    auto& answer = zembra::web::cellAnswer();
    zembra::web::lastAnswer() = answer ? answer(column, row) : std::string("null");
    return zembra::web::lastAnswer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zembra_log() {
    auto& answer = zembra::web::logAnswer();
    zembra::web::lastAnswer() = answer ? answer() : std::string();
    return zembra::web::lastAnswer().c_str();
}

}
