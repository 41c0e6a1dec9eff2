/*
 * Builds alert dialogs as display nodes and carries each answer back to its caller. show adds a
 * dialog to open_; a button tap or the back key goes through press, which takes the dialog down,
 * moves its callback to waiting_ and posts deliver. closeAll runs the callbacks directly instead
 * of leaving them to the queue. Calls refer to a dialog by its id, because both lists can change
 * while callbacks run.
 */
#include "platform/desktop/standins/OverlayAlerts.h"

#include <algorithm>

#include "platform/desktop/standins/OverlayKit.h"
#include "runtime/display/Stage.h"

namespace zembra {

OverlayAlerts::OverlayAlerts(std::shared_ptr<Container> overlayLayer, MainQueue& queue, std::shared_ptr<Log> log)
    : overlay_(std::move(overlayLayer)), queue_(queue), log_(std::move(log)) {
    if (!overlay_ && log_) log_->write("alerts: no overlay layer; alert dialogs are not supported");
}

OverlayAlerts::~OverlayAlerts() {
    // Takes the nodes off the shared layer, which may outlive this object; the callbacks of
    // dialogs still open are not called.
    for (const Dialog& d : open_) d.node->removeFromParent();
}

void OverlayAlerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                         std::function<void(int buttonIndex)> onClose) {
    if (!overlay_) {
        if (log_) log_->write("alerts: no overlay layer; \"" + message + "\" not shown");
        return;
    }
    // At least one button is needed: without it the dialog could not be tapped away, and the row
    // width in buildDialog divides by the count.
    if (buttons.empty()) buttons.emplace_back("Ok");
    const int id = nextId_++;
    auto node = buildDialog(id, title, message, buttons);
    overlay_->addChild(node);
    open_.push_back(Dialog{id, std::move(node), std::move(onClose)});
    renameDialogs();
}

std::shared_ptr<Container> OverlayAlerts::buildDialog(int id, const std::string& title, const std::string& message,
                                                      const std::vector<std::string>& buttons) {
    auto root = std::make_shared<Container>();
    root->addChild(OverlayKit::makeBackdrop());
    OverlayKit::swallowTouches(*root);

    const double inner = PANEL_WIDTH - 2 * PADDING;
    const double left = (STAGE_WIDTH - PANEL_WIDTH) / 2;

    std::shared_ptr<TextField> titleField;
    if (!title.empty()) {
        titleField =
            OverlayKit::makeText(title, TITLE_SIZE, OverlayKit::TEXT_RGB, true, TextAlign::CENTER, inner, true);
        titleField->name = "title";
    }
    auto messageField =
        OverlayKit::makeText(message, MESSAGE_SIZE, OverlayKit::TEXT_RGB, false, TextAlign::CENTER, inner, true);
    messageField->name = "message";

    const int count = static_cast<int>(buttons.size());
    const bool inRow = count <= MAX_BUTTONS_IN_A_ROW;
    // Three buttons exceed the row limit and are stacked: 3 * 68 + 2 * 18 = 240 high.
    const double buttonsHeight = inRow ? BUTTON_HEIGHT : count * BUTTON_HEIGHT + (count - 1) * GAP;
    // Includes the gap below the title, so without a title both vanish.
    const double titleHeight = titleField ? OverlayKit::textHeight(*titleField) + GAP : 0;
    const double messageHeight = OverlayKit::textHeight(*messageField);
    const double panelHeight = PADDING + titleHeight + messageHeight + 2 * GAP + buttonsHeight + PADDING;
    // A panel taller than the stage starts at the top edge rather than above it.
    const double top = std::max(0.0, (STAGE_HEIGHT - panelHeight) / 2);

    auto panel = OverlayKit::makePanel(PANEL_WIDTH, panelHeight);
    panel->x = left;
    panel->y = top;
    root->addChild(panel);

    double y = top + PADDING;
    if (titleField) {
        titleField->x = left + PADDING;
        titleField->y = y;
        root->addChild(titleField);
        y += titleHeight;
    }
    messageField->x = left + PADDING;
    messageField->y = y;
    root->addChild(messageField);
    y += messageHeight + 2 * GAP;

    // Two buttons share 520 - 2 * 36 = 448: (448 - 18) / 2 = 215 each, the second placed 233 to
    // the right of the first.
    const double width = inRow ? (inner - (count - 1) * GAP) / count : inner;
    for (int i = 0; i < count; ++i) {
        auto button = OverlayKit::makeButton("button_" + std::to_string(i), buttons[static_cast<std::size_t>(i)], width,
                                             BUTTON_HEIGHT, [this, alive = std::weak_ptr<int>(alive_), id, i] {
                                                 if (!alive.expired()) press(id, i);
                                             });
        button->x = left + PADDING + (inRow ? i * (width + GAP) : 0);
        button->y = y + (inRow ? 0 : i * (BUTTON_HEIGHT + GAP));
        root->addChild(button);
    }
    return root;
}

void OverlayAlerts::press(int id, int buttonIndex) {
    Dialog dialog;
    if (!takeDown(id, dialog)) return;   // a second tap in the same frame
    // The callback is parked here rather than captured by the posted work, since closeAll may have
    // to run it sooner.
    waiting_.push_back(Report{id, buttonIndex, std::move(dialog.onClose)});
    queue_.post([this, alive = std::weak_ptr<int>(alive_), id] {
        if (!alive.expired()) deliver(id);
    });
}

bool OverlayAlerts::closeTopOnBack() {
    if (open_.empty()) return false;
    press(open_.back().id, ALERT_DISMISSED);
    return true;
}

void OverlayAlerts::deliver(int id) {
    const auto it = std::find_if(waiting_.begin(), waiting_.end(), [id](const Report& r) { return r.id == id; });
    if (it == waiting_.end()) return;   // closeAll delivered it already
    // Moved out and erased before the call, because the callback may press or close dialogs and so
    // change waiting_ under the iterator.
    Report report = std::move(*it);
    waiting_.erase(it);
    if (report.onClose) report.onClose(report.buttonIndex);
}

bool OverlayAlerts::takeDown(int id, Dialog& out) {
    const auto it = std::find_if(open_.begin(), open_.end(), [id](const Dialog& d) { return d.id == id; });
    if (it == open_.end()) return false;
    out = std::move(*it);
    open_.erase(it);
    out.node->removeFromParent();
    renameDialogs();
    return true;
}

void OverlayAlerts::closeAll() {
    // Presses first, in the order they were made: they closed their dialogs before this call.
    std::vector<int> pressed;
    // The ids are copied first, as deliver erases from waiting_ and callbacks may add to it. The
    // work already posted for these ids later finds no report and returns.
    for (const Report& r : waiting_) pressed.push_back(r.id);
    for (const int id : pressed) deliver(id);
    // Then the dialogs open now, newest first as they stack. One that a report opens meanwhile
    // is new and stays, so a handler that always reopens cannot loop forever.
    std::vector<int> ids;
    for (const Dialog& d : open_) ids.push_back(d.id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        Dialog dialog;
        if (!takeDown(*it, dialog)) continue;   // a report closed it already
        if (dialog.onClose) dialog.onClose(ALERT_DISMISSED);
    }
}

void OverlayAlerts::renameDialogs() {
    for (std::size_t i = 0; i < open_.size(); ++i) {
        // With ids 1, 2 and 3 open the names are alert_1, alert_2 and alert; closing 3 turns
        // alert_2 into alert.
        open_[i].node->name = i + 1 == open_.size() ? "alert" : "alert_" + std::to_string(open_[i].id);
    }
}

}  // namespace zembra
