/*
 * Opens libcurl at run time and fills a table of function pointers, once per process. Later calls
 * return the same table, or null with the same reason, and a failed load is not retried. The table
 * is published as the last step, after the symbols are bound and curl's global set-up has
 * succeeded, so callers never get a partly filled one.
 */
#include "platform/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace zembra {

namespace {

template <typename F>
bool bind(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    // Only the first missing symbol is named; later failures find the text already set.
    if (into == nullptr && error.empty()) error = std::string("no HTTP library (") + CurlLibrary::FILE_NAME + " has no " + name + ")";
    return into != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string* error) {
    static std::once_flag once;
    static CurlLibrary library{};
    static const CurlLibrary* loaded = nullptr;
    static std::string why;
    // Other threads calling get() wait here until the first has finished, so loaded and why can be
    // read below without a lock.
    std::call_once(once, [] {
        void* handle = dlopen(FILE_NAME, RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* e = dlerror();
            why = std::string("no HTTP library (") + (e != nullptr ? e : FILE_NAME) + ")";
            return;
        }
        CURLcode (*globalInit)(long) = nullptr;
        bool ok = bind(handle, "curl_global_init", globalInit, why);
        // bind stands left of && so that it runs even after an earlier failure.
        ok = bind(handle, "curl_easy_init", library.easy_init, why) && ok;
        ok = bind(handle, "curl_easy_reset", library.easy_reset, why) && ok;
        ok = bind(handle, "curl_easy_cleanup", library.easy_cleanup, why) && ok;
        ok = bind(handle, "curl_easy_setopt", library.easy_setopt, why) && ok;
        ok = bind(handle, "curl_easy_perform", library.easy_perform, why) && ok;
        ok = bind(handle, "curl_easy_getinfo", library.easy_getinfo, why) && ok;
        ok = bind(handle, "curl_easy_strerror", library.easy_strerror, why) && ok;
        if (!ok) return;   // the handle stays open: a half-bound library is not worth closing
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = std::string("no HTTP library (") + FILE_NAME + " would not start)";
            return;
        }
        loaded = &library;
    });
    if (loaded == nullptr && error != nullptr) *error = why;
    return loaded;
}

}  // namespace zembra
