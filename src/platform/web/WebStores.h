// The browser's named local stores: the desktop's JSON store files, kept in the folder the page
// mounts on IndexedDB, with every flush followed by a sync of that folder to the database.
// A failed sync leaves a log line (frame() reports them); the values stay in the files in memory
// and go out with the next sync.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/JsonFileStores.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class WebStores : public LocalStores {
public:
    // Requests one sync of the database; the default is web::requestSync.
    using SyncRequest = std::function<void()>;

    WebStores(std::string dir, std::shared_ptr<Log> log, SyncRequest sync = {});

    std::shared_ptr<LocalStore> open(const std::string& name) override;

    // Once a frame: logs the syncs that failed since the last call.
    void frame();

    const std::string& dir() const { return files_.dir(); }

private:
    class SyncedStore;

    JsonFileStores files_;
    std::shared_ptr<Log> log_;
    SyncRequest sync_;
    std::map<std::string, std::shared_ptr<SyncedStore>> open_;
};

}  // namespace zembra
