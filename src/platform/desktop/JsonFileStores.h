// The desktop's named local stores: one JSON file per store in the data folder, opened on first
// use and then shared, so every part that opens "Zembra" sees the same values. The stores hold
// the data folder's lock together (see FolderLock): a second game on the same folder reads
// them but saves nothing until the first has let go, and says so once at start.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/FolderLock.h"
#include "platform/desktop/JsonFileStore.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "runtime/services/StoreRules.h"

namespace zembra {

class JsonFileStores : public LocalStores {
public:
    // dir is created when the first store is flushed, not before. rules: by store name.
    JsonFileStores(std::string dir, std::shared_ptr<Log> log,
                   std::map<std::string, std::shared_ptr<StoreRules>> rules = {});

    std::shared_ptr<LocalStore> open(const std::string& name) override;

    const std::string& dir() const { return dir_; }
    // False while another game holds the data folder (asks again).
    bool holdsFolder() { return lock_ && lock_->held(); }
    // The line a player is shown when this game cannot save; empty when it can.
    std::string notSavingNotice();

private:
    std::string dir_;
    std::shared_ptr<Log> log_;
    std::map<std::string, std::shared_ptr<StoreRules>> rules_;
    std::shared_ptr<FolderLock> lock_;
    std::map<std::string, std::shared_ptr<JsonFileStore>> open_;
};

}  // namespace zembra
