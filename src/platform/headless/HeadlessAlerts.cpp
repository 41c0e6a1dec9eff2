/*
 * Holds open dialogs in a list, oldest first, and sends each way of closing one through
 * closeDialog(), which removes the entry, records it and calls its handler. Presses act at once on
 * the last entry. Scripted answers are paired with a dialog when it is shown and pressed later
 * from the main queue, so they find their dialog by id.
 */
#include "platform/headless/HeadlessAlerts.h"

#include <algorithm>

namespace zembra {

HeadlessAlerts::HeadlessAlerts(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log)
    : queue_(queue), recorder_(std::move(recorder)), log_(std::move(log)) {}

void HeadlessAlerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                          std::function<void(int buttonIndex)> onClose) {
    // Filled in before recording, so the line shows the real buttons and index 0 can be pressed.
    if (buttons.empty()) buttons.emplace_back("Ok");
    if (recorder_) recorder_->record("alerts.show", title, message, nlohmann::json(buttons));
    // An unsupported show is still recorded, but it uses up no scripted answer and onClose is not
    // called.
    if (!supported_) {
        if (log_) log_->write("alerts: no alert dialogs on this platform; \"" + message + "\" not shown");
        return;
    }
    const int id = nextId_++;
    open_.push_back(Entry{Dialog{id, title, message, std::move(buttons)}, std::move(onClose)});
    if (scripted_.empty()) return;
    // Taken now, not at the drain, which ties it to this dialog. With answers 0 and 1 lined up and
    // two dialogs shown, the first gets 0 and the second gets 1, though the second is on top.
    const int answer = scripted_.front();
    scripted_.pop_front();
    queue_.post([this, alive = std::weak_ptr<int>(alive_), id, answer] {
        if (alive.expired()) return;
        // The dialog may have been closed meanwhile; then the answer has nothing to press.
        const auto it = std::find_if(open_.begin(), open_.end(), [id](const Entry& e) { return e.dialog.id == id; });
        if (it == open_.end()) return;
        // A bad answer is already used up; the dialog then waits for a press or closeAll().
        if (answer < 0 || answer >= static_cast<int>(it->dialog.buttons.size())) {
            if (log_) log_->write("alerts: scripted answer " + std::to_string(answer) + " is not a button; dialog left open");
            return;
        }
        closeDialog(id, answer);
    });
}

// Does not refuse an index outside the buttons: it is recorded as dismissed and handed to onClose
// unchanged, which is how closeAll() passes ALERT_DISMISSED. Callers that mean a real button check
// the range first.
bool HeadlessAlerts::closeDialog(int id, int buttonIndex) {
    const auto it = std::find_if(open_.begin(), open_.end(), [id](const Entry& e) { return e.dialog.id == id; });
    if (it == open_.end()) return false;
    // Moved out because the erase, and any dialog the handler opens, would invalidate a reference
    // into open_.
    Entry entry = std::move(*it);
    open_.erase(it);
    if (recorder_) {
        const std::string label = buttonIndex >= 0 && buttonIndex < static_cast<int>(entry.dialog.buttons.size())
                                      ? entry.dialog.buttons[static_cast<std::size_t>(buttonIndex)]
                                      : std::string("(dismissed)");
        recorder_->record("alerts.closed", entry.dialog.title, buttonIndex, label);
    }
    // Removed before the report, so the handler may open a new dialog or close all.
    if (entry.onClose) entry.onClose(buttonIndex);
    return true;
}

bool HeadlessAlerts::press(int buttonIndex) {
    if (open_.empty()) {
        if (log_) log_->write("alerts: press " + std::to_string(buttonIndex) + " with no dialog open");
        return false;
    }
    const Entry& top = open_.back();
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(top.dialog.buttons.size())) {
        if (log_) log_->write("alerts: dialog \"" + top.dialog.message + "\" has no button " + std::to_string(buttonIndex));
        return false;
    }
    return closeDialog(top.dialog.id, buttonIndex);
}

bool HeadlessAlerts::pressLabel(const std::string& label) {
    if (open_.empty()) {
        if (log_) log_->write("alerts: press \"" + label + "\" with no dialog open");
        return false;
    }
    const auto& buttons = open_.back().dialog.buttons;
    // The match is exact, and the first of equal labels wins. With buttons "No" and "Yes", the
    // label "Yes" becomes press(1).
    const auto it = std::find(buttons.begin(), buttons.end(), label);
    if (it == buttons.end()) {
        std::string have;
        for (const auto& b : buttons) have += " \"" + b + "\"";
        if (log_) log_->write("alerts: no button \"" + label + "\"; the dialog has" + have);
        return false;
    }
    return press(static_cast<int>(it - buttons.begin()));
}

void HeadlessAlerts::closeAll() {
    if (recorder_) recorder_->record("alerts.closeAll");
    // Newest first, as dialogs stack. Only the dialogs open now: one that a close report opens
    // is new and stays, so a handler that always reopens cannot loop forever.
    std::vector<int> ids;
    // Ids are gathered first because closing changes open_. If a handler has already closed one of
    // them, closeDialog() finds nothing and the loop goes on.
    for (const auto& e : open_) ids.push_back(e.dialog.id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) closeDialog(*it, ALERT_DISMISSED);
}

std::vector<HeadlessAlerts::Dialog> HeadlessAlerts::open() const {
    std::vector<Dialog> out;
    for (const auto& e : open_) out.push_back(e.dialog);
    return out;
}

}  // namespace zembra
