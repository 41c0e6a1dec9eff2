// What the owner of one store knows about its values that the store itself cannot: whether
// values that parse are still a sound store, whether one set holds at least what another holds
// (so a last good copy is never replaced by less), and how values that two games wrote apart
// are joined. A store without rules takes any object and joins key by key.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zembra {

class StoreRules {
public:
    virtual ~StoreRules() = default;

    // Why values cannot be this store (empty when they can).
    virtual std::string damage(const nlohmann::json& values) const = 0;
    // True when values hold at least what kept holds.
    virtual bool holdsAtLeast(const nlohmann::json& values, const nlohmann::json& kept) const = 0;
    // base is what this game last saw in the store, theirs what is there now (written by
    // someone else since), mine what this game holds. The answer loses nothing either side
    // gained since base.
    virtual nlohmann::json merge(const nlohmann::json& base, const nlohmann::json& theirs,
                                 const nlohmann::json& mine) const = 0;

    // The join of a store without rules: this game's keys keep this game's values (what it holds
    // is put back), and keys only they have are added, unless this game removed them since base.
    static nlohmann::json mergeKeys(const nlohmann::json& base, const nlohmann::json& theirs, const nlohmann::json& mine);
};

}  // namespace zembra
