// What a screen asks of the shell's links outside the game: the network flag and its alert, the
// free-valet note, rating, sharing, more games, any address, and the rate prompt's count of
// level ends. One of the shell's narrow hosts; the shell's links implement it.
#pragma once

#include <string>

namespace zembra {

class LinksHost {
public:
    virtual ~LinksHost() = default;

    virtual bool isNetConnectionAvailable() const = 0;
    virtual void showNetConnectionAlert() = 0;
    // The store's note that a valet was given although no video could be had.
    virtual void showFreeValetAlert() = 0;
    virtual void onRateClick() = 0;
    virtual void onmoreClick() = 0;
    virtual void onfbClick() = 0;
    virtual void ontwitterClick() = 0;
    virtual void openUrl(const std::string& url) = 0;
    // The level end counts towards the rate prompt.
    virtual void updateRateIncrement() = 0;
};

}  // namespace zembra
