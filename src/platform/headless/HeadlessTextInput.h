// Typed text without a keyboard: the runner's `type` hands it over as a keyboard would; starts
// and stops are recorded, so a test sees when the field asked for the keyboard.
#pragma once

#include <memory>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/TextInput.h"

namespace zembra {

class HeadlessTextInput : public TextInput {
public:
    explicit HeadlessTextInput(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}

protected:
    void begin() override {
        if (recorder_) recorder_->record("textInput.start");
    }
    void end() override {
        if (recorder_) recorder_->record("textInput.stop");
    }

private:
    std::shared_ptr<CallRecorder> recorder_;
};

}  // namespace zembra
