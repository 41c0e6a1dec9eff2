/*
 * Hands out one shared store per name: the first open reads it through JsonFileStore::openFile,
 * and later ones find that object in the map.
 */
#include "platform/desktop/JsonFileStores.h"

#include <utility>

namespace zembra {

JsonFileStores::JsonFileStores(std::string dir, std::shared_ptr<Log> log) : dir_(std::move(dir)), log_(std::move(log)) {}

std::shared_ptr<LocalStore> JsonFileStores::open(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    auto store = JsonFileStore::openFile(dir_, name, log_);
    open_.emplace(name, store);
    return store;
}

}  // namespace zembra
