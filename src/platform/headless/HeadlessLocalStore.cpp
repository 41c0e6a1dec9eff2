/*
 * Two JSON objects carry the state: set and remove change values_, and a successful flush copies
 * the whole of it to flushed_. Reads see values_ at once, flushed or not, while keepCopy works
 * from flushed_ alone.
 */
#include "platform/headless/HeadlessLocalStore.h"

namespace zembra {

HeadlessLocalStore::HeadlessLocalStore(std::string name, std::shared_ptr<CallRecorder> recorder,
                                       std::shared_ptr<Log> log)
    : name_(std::move(name)), recorder_(std::move(recorder)), log_(std::move(log)) {}

bool HeadlessLocalStore::has(const std::string& key) const { return values_.contains(key); }

nlohmann::json HeadlessLocalStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    // A missing key gives JSON null, the same as a key stored as null; has() tells the two apart.
    return it == values_.end() ? nlohmann::json() : *it;
}

void HeadlessLocalStore::set(const std::string& key, nlohmann::json value) {
    if (recorder_) recorder_->record("store.set", name_, key);   // values can be large: read them with values()
    values_[key] = std::move(value);
}

void HeadlessLocalStore::remove(const std::string& key) {
    if (recorder_) recorder_->record("store.remove", name_, key);
    values_.erase(key);
}

std::vector<std::string> HeadlessLocalStore::keys() const {
    std::vector<std::string> out;
    for (auto it = values_.begin(); it != values_.end(); ++it) out.push_back(it.key());
    return out;
}

bool HeadlessLocalStore::flush() {
    if (recorder_) recorder_->record("store.flush", name_);
    if (flushFails_) {
        if (log_) log_->write("store " + name_ + ": flush failed (write refused); values kept in memory");
        return false;
    }
    // The whole object is copied, so keys removed since the last flush disappear from the flushed
    // values too.
    flushed_ = values_;
    ++flushCount_;
    return true;
}

std::string HeadlessLocalStore::keepCopy(const std::string& why) {
    if (recorder_) recorder_->record("store.keepCopy", name_);
    kept_.push_back(flushed_);
    // The number is the count after adding, so the first copy of a store named "save" is
    // "memory:save.kept-1". Unflushed changes are not in it.
    const std::string where = "memory:" + name_ + ".kept-" + std::to_string(kept_.size());
    if (log_) log_->write("store " + name_ + ": " + why + "; the values as last written are kept as " + where);
    return where;
}

void HeadlessLocalStore::preload(const nlohmann::json& object) {
    if (!object.is_object()) {
        if (log_) log_->write("store " + name_ + ": preload needs a JSON object, got " + object.type_name());
        return;
    }
    // Keys are merged: those absent from the object stay.
    for (auto it = object.begin(); it != object.end(); ++it) values_[it.key()] = it.value();
    // This also marks earlier unflushed values as flushed, without raising flushCount.
    flushed_ = values_;
}

}  // namespace zembra
