// Modal alert dialogs with a title, a message and a row of buttons, reporting which button
// closed them. Showing never blocks: the answer comes later as the close report. The shell's
// alert flag is cleared from the close report, so closeAll reports every dialog it closes
// before it returns; otherwise a new alert shown right after could have its flag cleared late.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zembra {

class Alerts {
public:
    // The button index given to a dialog's close report when it was closed without a press.
    static constexpr int ALERT_DISMISSED = -1;

    virtual ~Alerts() = default;

    // Where a platform has no alert dialogs, the quit dialogs and the shell's alerts are skipped.
    virtual bool supported() const = 0;
    // Opens a dialog over what is already open. onClose receives the index of the pressed
    // button (0 = the first), or ALERT_DISMISSED. A dialog with no buttons gets one "Ok".
    virtual void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      std::function<void(int buttonIndex)> onClose) = 0;
    // Closes every open dialog, calling each close report with ALERT_DISMISSED before returning.
    virtual void closeAll() = 0;
};

}  // namespace zembra
