/*
 * Joins two JSON objects in one pass over theirs; base tells a key removed here from one newly
 * added by the other side.
 */
#include "runtime/services/StoreRules.h"

namespace zembra {

using nlohmann::json;

json StoreRules::mergeKeys(const json& base, const json& theirs, const json& mine) {
    if (!theirs.is_object()) return mine;
    json out = mine.is_object() ? mine : json::object();
    for (const auto& [key, value] : theirs.items()) {
        if (!out.contains(key) && !(base.is_object() && base.contains(key))) out[key] = value;
    }
    return out;
}

}  // namespace zembra
