/*
 * Builds one JSON object of all store contents, first collecting store names from a fixed list and
 * the data folder, then reading each through the store service.
 */
#include "app/lib/StoresState.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace zembra {

namespace {
// Stores every part of the game keeps.
const char* const KNOWN_STORES[] = {"Zembra", "zm_achievements", "WatchAVideoSO", "gcmSO"};
}  // namespace

nlohmann::json storesState(LocalStores& stores, const std::string& dataDir) {
    nlohmann::json out = nlohmann::json::object();
    std::vector<std::string> names(std::begin(KNOWN_STORES), std::end(KNOWN_STORES));
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the known stores are still listed.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        if (entry.path().extension() == ".json") {
            const std::string stem = entry.path().stem().string();
            if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
        }
    }
    for (const std::string& name : names) {
        auto store = stores.open(name);
        // Starting from an object makes a store without keys show as {} and not null.
        nlohmann::json values = nlohmann::json::object();
        for (const std::string& key : store->keys()) values[key] = store->get(key);
        out[name] = values;
    }
    return out;
}

}  // namespace zembra
