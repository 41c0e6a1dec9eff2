/*
 * Both open and store go through one map of shared pointers, so a test holding the concrete store
 * sees what the game writes through the interface. Each new store shares this object's recorder
 * and log.
 */
#include "platform/headless/HeadlessLocalStores.h"

namespace zembra {

HeadlessLocalStores::HeadlessLocalStores(std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log)
    : recorder_(std::move(recorder)), log_(std::move(log)) {}

std::shared_ptr<LocalStore> HeadlessLocalStores::open(const std::string& name) { return store(name); }

std::shared_ptr<HeadlessLocalStore> HeadlessLocalStores::store(const std::string& name) {
    // A new name gets an empty pointer here, which is filled just below before anyone can see it.
    auto& slot = stores_[name];
    if (!slot) {
        if (name.empty() && log_) log_->write("stores: opened a store with an empty name");
        slot = std::make_shared<HeadlessLocalStore>(name, recorder_, log_);
    }
    return slot;
}

std::vector<std::string> HeadlessLocalStores::names() const {
    std::vector<std::string> out;
    for (const auto& [name, store] : stores_) out.push_back(name);
    return out;
}

}  // namespace zembra
