// The desktop's alert dialogs, drawn in the overlay layer above the game: a dimmed backdrop
// over the whole stage that takes every touch, and a rounded panel with the title, the message
// and one button per label. Showing never blocks; a tap on a button closes the dialog at once
// and its close report follows at the next drain of the main queue, as a native dialog's
// answer would.
//
// Dialogs stack, the newest on top. The topmost is always named "alert" (its buttons
// "alert/button_0", "alert/button_1"...), the ones under it "alert_<n>", so a script taps the
// one the player sees. The back key closes only the topmost. closeAll reports everything before it returns, including presses whose
// report was still waiting for the queue: the shell clears its alert flag from these reports,
// and a late one must not land on a dialog opened afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/services/Alerts.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class OverlayAlerts : public Alerts {
public:
    static constexpr double PANEL_WIDTH = 520;
    static constexpr double PADDING = 36;
    static constexpr double TITLE_SIZE = 32;
    static constexpr double MESSAGE_SIZE = 26;
    static constexpr double BUTTON_HEIGHT = 68;
    static constexpr double GAP = 18;
    // Up to this many buttons sit side by side; more are stacked so long labels fit.
    static constexpr int MAX_BUTTONS_IN_A_ROW = 2;

    OverlayAlerts(std::shared_ptr<Container> overlayLayer, MainQueue& queue, std::shared_ptr<Log> log);
    ~OverlayAlerts() override;
    OverlayAlerts(const OverlayAlerts&) = delete;
    OverlayAlerts& operator=(const OverlayAlerts&) = delete;

    // Without an overlay layer there is nowhere to draw a dialog.
    bool supported() const override { return overlay_ != nullptr; }
    void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
              std::function<void(int buttonIndex)> onClose) override;
    void closeAll() override;
    // The device's back key: the topmost dialog closes as dismissed, its report at the next
    // drain, as a native dialog's cancel; false (the key goes on to the game) when none is open.
    bool closeTopOnBack();

    // Dialogs on screen now.
    int openCount() const { return static_cast<int>(open_.size()); }

private:
    struct Dialog {
        int id = 0;
        std::shared_ptr<Container> node;
        std::function<void(int)> onClose;
    };
    struct Report {
        int id = 0;
        int buttonIndex = 0;
        std::function<void(int)> onClose;
    };

    std::shared_ptr<Container> buildDialog(int id, const std::string& title, const std::string& message,
                                           const std::vector<std::string>& buttons);
    // A tap on a button of dialog id.
    void press(int id, int buttonIndex);
    // Delivers the waiting report of dialog id, if it is still waiting.
    void deliver(int id);
    // Takes the dialog off screen and out of the open list; false when it is not open.
    bool takeDown(int id, Dialog& out);
    // The topmost dialog is "alert", every other "alert_<id>".
    void renameDialogs();

    std::shared_ptr<Container> overlay_;
    MainQueue& queue_;
    std::shared_ptr<Log> log_;
    std::vector<Dialog> open_;      // oldest first
    std::vector<Report> waiting_;   // pressed, report not yet delivered
    int nextId_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);   // posted work checks it is still wanted
};

}  // namespace zembra
