// The headless platform's stores, with each open written to the call record, so a test can
// tell when the start-up first touches the saved state.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessLocalStores.h"
#include "runtime/services/LocalStore.h"

namespace zembra {

class RecordingStores : public LocalStores {
public:
    RecordingStores(std::shared_ptr<HeadlessLocalStores> stores, std::shared_ptr<CallRecorder> recorder)
        : stores_(std::move(stores)), recorder_(std::move(recorder)) {}
    std::shared_ptr<LocalStore> open(const std::string& name) override {
        recorder_->record("stores.open", name);
        return stores_->open(name);
    }

private:
    std::shared_ptr<HeadlessLocalStores> stores_;
    std::shared_ptr<CallRecorder> recorder_;
};

}  // namespace zembra
