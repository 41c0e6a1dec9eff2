// The desktop's named local stores: one JSON file per store in the data folder, opened on first
// use and then shared, so every part that opens "Zembra" sees the same values.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/JsonFileStore.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class JsonFileStores : public LocalStores {
public:
    // dir is created when the first store is flushed, not before.
    JsonFileStores(std::string dir, std::shared_ptr<Log> log);

    std::shared_ptr<LocalStore> open(const std::string& name) override;

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::shared_ptr<Log> log_;
    std::map<std::string, std::shared_ptr<JsonFileStore>> open_;
};

}  // namespace zembra
