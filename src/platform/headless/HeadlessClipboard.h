// The clipboard without a system: it keeps the last text set (a script may set it too, as a
// player copying from elsewhere would), answers a read at once and records both.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Clipboard.h"

namespace zembra {

class HeadlessClipboard : public Clipboard {
public:
    explicit HeadlessClipboard(std::shared_ptr<CallRecorder> recorder);

    void setText(const std::string& text) override;
    void getText(std::function<void(const std::string& text)> done) override;

    const std::string& text() const { return text_; }

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::string text_;
};

}  // namespace zembra
