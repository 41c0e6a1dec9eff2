// Opens an address outside the game: web pages and the app store's page of the game. The game
// never follows up on whether the page loads.
#pragma once

#include <string>

namespace zembra {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (and a log line) when the address was refused or nothing could open it.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace zembra
