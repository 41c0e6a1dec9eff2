/*
 * Opens named stores through a cache: the first request for a name builds its store, and each
 * store is given the single folder lock from the constructor.
 */
#include "platform/desktop/JsonFileStores.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace zembra {

JsonFileStores::JsonFileStores(std::string dir, std::shared_ptr<Log> log,
                               std::map<std::string, std::shared_ptr<StoreRules>> rules)
    : dir_(std::move(dir)), log_(std::move(log)), rules_(std::move(rules)) {
    // With no folder there is no lock either: stores are still opened, with a null lock, and
    // notSavingNotice() stays empty.
    if (dir_.empty()) return;
    lock_ = std::make_shared<FolderLock>(dir_);
    const std::string notice = notSavingNotice();
    if (!notice.empty() && log_) log_->write("stores: " + notice);
}

std::string JsonFileStores::notSavingNotice() {
    // Because ec is passed, a failed folder check does not throw; it reads as no folder, so no
    // notice is given.
    std::error_code ec;
    // A folder not made yet is nobody's: the first flush makes it and takes the lock.
    if (!lock_ || !std::filesystem::is_directory(dir_, ec) || lock_->held()) return {};
    return lock_->why() + "; this game plays without saving" + (lock_->heldByAnother() ? " until that one ends" : "");
}

std::shared_ptr<LocalStore> JsonFileStores::open(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    const auto rules = rules_.find(name);
    auto store = JsonFileStore::openFile(dir_, name, log_, rules == rules_.end() ? nullptr : rules->second, lock_);
    open_.emplace(name, store);
    return store;
}

}  // namespace zembra
