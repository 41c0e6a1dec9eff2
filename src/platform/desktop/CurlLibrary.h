// libcurl, opened the first time the game makes a request rather than linked: its TLS, Kerberos,
// LDAP and SSH libraries then cost nothing at start, nor to a game that stays offline. The
// package still depends on libcurl4; without the library every request fails with one reason,
// logged once, and the game plays offline.
#pragma once

#include <curl/curl.h>

#include <string>

namespace zembra {

struct CurlLibrary {
    CURL* (*easy_init)();
    void (*easy_reset)(CURL*);
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);

    static constexpr const char* FILE_NAME = "libcurl.so.4";

    // The library, opened and initialised on the first call (from any thread, once); null when it
    // cannot be, with the reason in error.
    static const CurlLibrary* get(std::string* error = nullptr);
};

}  // namespace zembra
