/*
 * Turns scripted platform events into recorded lines and immediate dispatches to the listeners.
 * The active flag changes before its listeners run, so they already see the new state. The exit
 * request is only ever set here, either directly or by an unhandled back key.
 */
#include "platform/headless/HeadlessApplication.h"

namespace zembra {

HeadlessApplication::HeadlessApplication(std::shared_ptr<CallRecorder> recorder, ScreenMetrics screen)
    : recorder_(std::move(recorder)), screen_(screen) {}

void HeadlessApplication::requestExit() {
    if (recorder_) recorder_->record("app.requestExit");
    exitRequested_ = true;
}

void HeadlessApplication::activate() {
    if (recorder_) recorder_->record("app.activate");
    active_ = true;
    onActivate.dispatch();
}

void HeadlessApplication::deactivate() {
    if (recorder_) recorder_->record("app.deactivate");
    active_ = false;
    onDeactivate.dispatch();
}

bool HeadlessApplication::pressBack() {
    if (recorder_) recorder_->record("app.backKey");
    BackKeyEvent event;
    // Handlers share this one event, so its state after the dispatch decides whether the default
    // runs.
    onBackKey.dispatch(event);
    if (event.defaultPrevented()) return true;
    if (recorder_) recorder_->record("app.backKeyDefault");
    exitRequested_ = true;
    return false;
}

void HeadlessApplication::invoke(const std::string& reason, const nlohmann::json& args) {
    // A lone "a" becomes ["a"] and null becomes [null], so listeners can rely on an array.
    const nlohmann::json list = args.is_array() ? args : nlohmann::json::array({args});
    if (recorder_) recorder_->record("app.invoke", reason, list);
    onInvoke.dispatch(reason, list);
}

}  // namespace zembra
