/*
 * Pairs each clipboard read with the browser's later answer. A read gets a number, its callback is
 * kept in the asking clipboard's own map, and a global table leads from the number to that map.
 * The table holds weak pointers, so an answer that comes after its clipboard is gone is dropped.
 */
#include "platform/web/WebClipboard.h"

#include <emscripten.h>

#include <cstdlib>

namespace zembra {

namespace {

// Every read waiting for the browser, by id, held by the clipboard that asked.
std::map<int, std::weak_ptr<std::map<int, std::function<void(const std::string&)>>>>& waiting() {
    static std::map<int, std::weak_ptr<std::map<int, std::function<void(const std::string&)>>>> all;
    return all;
}
// One counter for all clipboards, because their reads share the table above.
int nextRead = 1;

// clang-format off
EM_JS(void, zembra_clipboard_write, (const char* text), {
    var t = UTF8ToString(text);
    try {
        if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(function () {});
    } catch (e) {}
});
EM_JS(void, zembra_clipboard_read, (int id, int maxChars), {
    var answer = function (t) {
        // The copy made here belongs to answered, which frees it. The cut counts UTF-16 units,
        // which can take up to three bytes each in UTF-8, so answered cuts once more in bytes.
        Module._zembra_clipboard_text(id, stringToNewUTF8(String(t || '').slice(0, maxChars)));
    };
    try {
        // The timeout keeps the answer from arriving while the asking call is still running.
        if (!navigator.clipboard || !navigator.clipboard.readText) { setTimeout(function () { answer(''); }, 0); return; }
        navigator.clipboard.readText().then(answer, function () { answer(''); });
    } catch (e) { setTimeout(function () { answer(''); }, 0); }
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zembra_clipboard_text(int id, char* text) { WebClipboard::answered(id, text); }

WebClipboard::WebClipboard(MainQueue& queue)
    : queue_(queue), pending_(std::make_shared<std::map<int, std::function<void(const std::string&)>>>()) {}

WebClipboard::~WebClipboard() {
    for (const auto& [id, done] : *pending_) waiting().erase(id);
}

void WebClipboard::setText(const std::string& text) {
    copied_ = text.substr(0, MAX_TEXT);
    zembra_clipboard_write(copied_.c_str());
}

void WebClipboard::getText(std::function<void(const std::string& text)> done) {
    const int id = nextRead++;
    // The browser's empty answer (nothing there, or refused) falls back on the game's own copy.
    (*pending_)[id] = [this, done = std::move(done)](const std::string& text) {
        // Reads copied_ when the answer comes, so a copy made after the question counts too.
        const std::string given = text.empty() ? copied_ : text;
        // The queued function holds its own copies and not this, so it can still run after the
        // clipboard is destroyed.
        queue_.post([done, given] {
            if (done) done(given);
        });
    };
    waiting()[id] = pending_;
    zembra_clipboard_read(id, static_cast<int>(MAX_TEXT));
}

void WebClipboard::answered(int id, char* text) {
    const std::string given = text ? std::string(text) : std::string();
    // Freed before the early returns below, so a dropped answer does not leak.
    std::free(text);
    const auto owner = waiting().find(id);
    if (owner == waiting().end()) return;
    const auto pending = owner->second.lock();
    waiting().erase(owner);
    if (!pending) return;
    const auto it = pending->find(id);
    if (it == pending->end()) return;
    // Taken out of the map before it runs, so the callback may change the map, and a second answer
    // with this number finds nothing.
    const auto done = std::move(it->second);
    pending->erase(it);
    if (done) done(given.substr(0, MAX_TEXT));
}

}  // namespace zembra
