// The stores as the runner's `state` shows them, shared by every host that answers `state` (the
// headless runner, the browser page): each store the game keeps, even before it is written, and
// any other NAME.json in the data folder, each as an object of its keys.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/services/LocalStore.h"

namespace zembra {

nlohmann::json storesState(LocalStores& stores, const std::string& dataDir);

}  // namespace zembra
