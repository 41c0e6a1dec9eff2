// Alert dialogs that stay open until a test or script answers them: press(k) presses button k
// of the topmost dialog at once, and answerNext(k) lines up an answer that the next dialog
// shown receives at the following drain of the main queue (as a player's tap would come later).
// Without an answer a dialog simply stays open. closeAll reports every dialog as dismissed.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Alerts.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessAlerts : public Alerts {
public:
    struct Dialog {
        int id = 0;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };

    HeadlessAlerts(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    bool supported() const override { return supported_; }
    void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
              std::function<void(int buttonIndex)> onClose) override;
    void closeAll() override;

    void setSupported(bool on) { supported_ = on; }
    // Presses a button of the topmost dialog; false (and a log line) when there is no dialog or
    // no such button.
    bool press(int buttonIndex);
    // Presses the topmost dialog's button with this label.
    bool pressLabel(const std::string& label);
    // Lines up answers for the dialogs shown from now on, one per dialog, in order.
    void answerNext(int buttonIndex) { scripted_.push_back(buttonIndex); }
    // Open dialogs, the oldest first (the topmost last).
    std::vector<Dialog> open() const;

private:
    struct Entry {
        Dialog dialog;
        std::function<void(int)> onClose;
    };
    bool closeDialog(int id, int buttonIndex);

    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::vector<Entry> open_;
    std::deque<int> scripted_;
    int nextId_ = 1;
    bool supported_ = true;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);   // posted work checks it is still wanted
};

}  // namespace zembra
