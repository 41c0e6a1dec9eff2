/*
 * Exchanges saved records and write status with the page's Module.zembraDb object, mostly as JSON
 * text. Records are loaded and saved as one complete set, while status and notes are fetched
 * whenever the game asks. Without that object there are no records, saving does nothing and the
 * status keeps its defaults.
 */
#include "platform/web/WebDatabase.h"

#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace zembra::web {

namespace {

// A JavaScript string handed over as malloc'ed UTF-8 (0 for none), freed here.
std::string takeText(char* text) {
    // Null and empty text both come back as an empty string.
    if (text == nullptr) return {};
    std::string out(text);
    std::free(text);
    return out;
}

// clang-format off
EM_JS(char*, zembra_db_records, (), {
    var d = Module.zembraDb;
    return stringToNewUTF8(JSON.stringify(d ? d.records : {}));
});
EM_JS(char*, zembra_db_load_error, (), {
    var e = Module.zembraDb && Module.zembraDb.loadError;
    return e ? stringToNewUTF8(String(e)) : 0;
});
EM_JS(void, zembra_db_save, (const char* json), {
    if (Module.zembraDb) Module.zembraDb.save(UTF8ToString(json));
});
// The retired field holds the reason itself, so it is sent twice, as a yes or no and as the text.
// Waiting covers a write still queued as well as one under way.
EM_JS(char*, zembra_db_status, (), {
    var d = Module.zembraDb;
    if (!d) return 0;
    return stringToNewUTF8(JSON.stringify({failing: d.failing, retired: !!d.retired, retiredWhy: d.retired,
        finished: d.finished, written: d.writes, failure: d.failure, told: d.told, waiting: !!(d.pending || d.writing)}));
});
// Hands out the oldest note and removes it. Null means none is left; an empty note is still a
// valid pointer and does not end the caller's loop.
EM_JS(char*, zembra_db_take_note, (), {
    var d = Module.zembraDb;
    if (!d || d.notes.length == 0) return 0;
    return stringToNewUTF8(String(d.notes.shift()));
});
// clang-format on

}  // namespace

// Entries whose value is not a string are skipped.
std::map<std::string, std::string> savedRecords() {
    std::map<std::string, std::string> out;
    try {
        const nlohmann::json all = nlohmann::json::parse(takeText(zembra_db_records()));
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    } catch (const nlohmann::json::exception&) {
        // The script builds this text itself; nothing to read means nothing was kept.
    }
    return out;
}

std::string databaseLoadError() { return takeText(zembra_db_load_error()); }

void saveRecords(const std::map<std::string, std::string>& records) {
    // Starts as an object so that an empty map is saved as {} and not as null.
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [name, text] : records) all[name] = text;
    // Bytes that are not valid UTF-8 are replaced, as dump would otherwise throw. The temporary
    // text lives until the call returns, and the script makes its own copy of it.
    zembra_db_save(all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

DatabaseStatus databaseStatus() {
    DatabaseStatus s;
    try {
        // Without a database object the text is empty, parse throws and the defaults are returned.
        // A missing key gets the default given here, but one of the wrong type throws, leaving
        // that field and those after it unset.
        const nlohmann::json j = nlohmann::json::parse(takeText(zembra_db_status()));
        s.failing = j.value("failing", false);
        s.retired = j.value("retired", false);
        s.finished = j.value("finished", 0);
        s.written = j.value("written", 0);
        s.failure = j.value("failure", std::string());
        s.told = j.value("told", false);
        s.waiting = j.value("waiting", false);
        if (j.contains("retiredWhy") && j["retiredWhy"].is_string()) s.retiredWhy = j["retiredWhy"].get<std::string>();
    } catch (const nlohmann::json::exception&) {
    }
    return s;
}

// Empties the page's list, so each note is returned once, oldest first.
std::vector<std::string> takeDatabaseNotes() {
    std::vector<std::string> out;
    while (char* e = zembra_db_take_note()) out.push_back(takeText(e));
    return out;
}

}  // namespace zembra::web
