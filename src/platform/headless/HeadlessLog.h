// The diagnostic log of the headless platform: keeps every line for tests and records it as
// `log.write "line"` among the other calls, so the runner shows failures where they happened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Log.h"

namespace zembra {

class HeadlessLog : public Log {
public:
    explicit HeadlessLog(std::shared_ptr<CallRecorder> recorder);

    void write(const std::string& line) override;

    const std::vector<std::string>& lines() const { return lines_; }
    // Whether some line contains the text.
    bool contains(const std::string& text) const;

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::vector<std::string> lines_;
};

}  // namespace zembra
