// Opens nothing: records each address and accepts the schemes a device can open from the game
// (http, https, market), refusing others with a log line, as the desktop does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Log.h"
#include "runtime/services/UrlOpener.h"

namespace zembra {

class HeadlessUrlOpener : public UrlOpener {
public:
    HeadlessUrlOpener(std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    bool open(const std::string& url) override;

    // The addresses that were accepted, in order.
    const std::vector<std::string>& opened() const { return opened_; }

    static bool isOpenableUrl(const std::string& url);

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::vector<std::string> opened_;
};

}  // namespace zembra
