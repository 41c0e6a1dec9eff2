// The application's life under script control: activate, deactivate, the back key and launches
// with a reason are played in by the test or the runner and dispatched at once, as the platform
// delivers them. A back key that no handler prevents runs the default action, which asks the
// app to exit; exitRequested tells the runner to stop.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Application.h"

namespace zembra {

class HeadlessApplication : public Application {
public:
    explicit HeadlessApplication(std::shared_ptr<CallRecorder> recorder, ScreenMetrics screen = {});

    ScreenMetrics screen() const override { return screen_; }
    void requestExit() override;

    void setScreen(const ScreenMetrics& screen) { screen_ = screen; }
    void activate();
    void deactivate();
    // Returns whether a handler prevented the default action.
    bool pressBack();
    // args should be a JSON array; anything else is wrapped into one.
    void invoke(const std::string& reason, const nlohmann::json& args);

    bool isActive() const { return active_; }
    bool exitRequested() const { return exitRequested_; }

private:
    std::shared_ptr<CallRecorder> recorder_;
    ScreenMetrics screen_;
    bool active_ = true;
    bool exitRequested_ = false;
};

}  // namespace zembra
