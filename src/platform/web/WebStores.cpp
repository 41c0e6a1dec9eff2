/*
 * Wraps each JSON file store so that a successful write to the in-memory file system is followed
 * by a request to copy it to the browser's database. Reads and edits pass straight through; only
 * flush() and keepCopy() lead to a sync. Since syncs finish later, their failures surface in
 * frame() and not in flush()'s result.
 */
#include "platform/web/WebStores.h"

#include <functional>
#include <utility>

#include "platform/web/WebFileSync.h"

namespace zembra {

// One store file; a flush that wrote it asks for the database sync.
class WebStores::SyncedStore : public LocalStore {
public:
    SyncedStore(std::shared_ptr<LocalStore> file, SyncRequest sync) : file_(std::move(file)), sync_(std::move(sync)) {}

    bool has(const std::string& key) const override { return file_->has(key); }
    nlohmann::json get(const std::string& key) const override { return file_->get(key); }
    void set(const std::string& key, nlohmann::json value) override { file_->set(key, std::move(value)); }
    void remove(const std::string& key) override { file_->remove(key); }
    std::vector<std::string> keys() const override { return file_->keys(); }
    bool flush() override {
        const bool ok = file_->flush();
        // A failed file write asks for no sync. The result returned speaks for the file alone, not
        // for the database.
        if (ok && sync_) sync_();
        return ok;
    }
    std::string keepCopy(const std::string& why) override {
        std::string where = file_->keepCopy(why);
        // An empty location is taken as no copy made, so there is nothing new to sync.
        if (!where.empty() && sync_) sync_();
        return where;
    }

private:
    std::shared_ptr<LocalStore> file_;
    SyncRequest sync_;
};

WebStores::WebStores(std::string dir, std::shared_ptr<Log> log, SyncRequest sync)
    : files_(std::move(dir), log), log_(std::move(log)), sync_(sync ? std::move(sync) : SyncRequest(web::requestSync)) {}

std::shared_ptr<LocalStore> WebStores::open(const std::string& name) {
    // A name opened before gives the same store object again, so all its users share one set of
    // values.
    if (auto it = open_.find(name); it != open_.end()) return it->second;
    auto store = std::make_shared<SyncedStore>(files_.open(name), sync_);
    open_[name] = store;
    return store;
}

void WebStores::frame() {
    for (const std::string& why : web::takeSyncErrors()) {
        if (log_) log_->write("stores: saving to the browser's database failed (" + why +
                              "); the progress stays in memory and the next save tries again");
    }
}

}  // namespace zembra
