// Opens web pages and the store page outside the game. Only http, https and market addresses
// are let through, so a link from the network (a push message, the promotion) can never run
// a script or open a local file. The actual opening is a function the SDL platform hands in
// (the system's URL handler); without one the request is only logged.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/services/Log.h"
#include "runtime/services/UrlOpener.h"

namespace zembra {

class DesktopUrlOpener : public UrlOpener {
public:
    // Hands an allowed URL to the system; returns whether it was opened.
    using Handler = std::function<bool(const std::string& url)>;

    explicit DesktopUrlOpener(std::shared_ptr<Log> log, Handler handler = {});

    bool open(const std::string& url) override;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // The shared address check for opening (http, https, market; see UrlCheck).
    static bool isAllowedUrl(const std::string& url);

private:
    std::shared_ptr<Log> log_;
    Handler handler_;
};

}  // namespace zembra
