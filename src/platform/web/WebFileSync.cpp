/*
 * Thin C++ access to the page's Module.zembraFiles object, which does the actual syncing and keeps
 * the error list and the counter. Without that object the calls are harmless: no errors, zero
 * finished syncs, and a request does nothing.
 */
#include "platform/web/WebFileSync.h"

#include <emscripten.h>

#include <cstdlib>

namespace zembra::web {

namespace {

// A JavaScript string handed over as malloc'ed UTF-8 (0 for none), freed here.
std::string takeText(char* text) {
    // Null is tested first because a std::string cannot be built from it.
    if (text == nullptr) return {};
    std::string out(text);
    std::free(text);
    return out;
}

// clang-format off
EM_JS(char*, zembra_load_error, (), {
    var e = Module.zembraFiles && Module.zembraFiles.loadError;
    return e ? stringToNewUTF8(String(e)) : 0;
});
EM_JS(void, zembra_request_sync, (), {
    if (Module.zembraFiles) Module.zembraFiles.sync();
});
// Removes the oldest error from the page's list, so each one is reported once.
EM_JS(char*, zembra_take_sync_error, (), {
    var f = Module.zembraFiles;
    if (!f || f.errors.length == 0) return 0;
    return stringToNewUTF8(String(f.errors.shift()));
});
EM_JS(int, zembra_finished_syncs, (), {
    return Module.zembraFiles ? Module.zembraFiles.finished : 0;
});
// clang-format on

}  // namespace

std::string storesLoadError() { return takeText(zembra_load_error()); }

void requestSync() { zembra_request_sync(); }

// Drains the list until the page returns a null pointer; an error with empty text is still a
// non-null pointer and does not end the loop early.
std::vector<std::string> takeSyncErrors() {
    std::vector<std::string> out;
    while (char* e = zembra_take_sync_error()) out.push_back(takeText(e));
    return out;
}

int finishedSyncs() { return zembra_finished_syncs(); }

}  // namespace zembra::web
