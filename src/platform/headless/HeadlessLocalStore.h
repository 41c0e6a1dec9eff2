// A local store held in memory for unit tests. It keeps what was last flushed apart from what
// is pending, so a test can tell "set" from "written", and a flush can be made to fail to see
// that the game keeps going on its in-memory values.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class HeadlessLocalStore : public LocalStore {
public:
    HeadlessLocalStore(std::string name, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    bool has(const std::string& key) const override;
    nlohmann::json get(const std::string& key) const override;
    void set(const std::string& key, nlohmann::json value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;
    // Keeps a copy of the flushed values, listed by kept().
    std::string keepCopy(const std::string& why) override;

    const std::string& name() const { return name_; }
    // Every key as set, flushed or not.
    const nlohmann::json& values() const { return values_; }
    // What the last successful flush wrote (an empty object before any).
    const nlohmann::json& flushed() const { return flushed_; }
    std::size_t flushCount() const { return flushCount_; }
    const std::vector<nlohmann::json>& kept() const { return kept_; }
    // While set, flush fails (and logs) and leaves the flushed values as they were.
    void setFlushFails(bool fails) { flushFails_ = fails; }
    // Puts values in place as if a previous run had written them: both pending and flushed.
    void preload(const nlohmann::json& object);

private:
    std::string name_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json flushed_ = nlohmann::json::object();
    std::vector<nlohmann::json> kept_;
    std::size_t flushCount_ = 0;
    bool flushFails_ = false;
};

}  // namespace zembra
