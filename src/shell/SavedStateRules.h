// The rules of the saved-state store: a store without the progress table is damaged, however
// well it parses; a store holds at least another when it has as many levels won and open in
// every lot and as many valets earned (held plus spent, which spending never lowers); and two
// games' stores join level by level so that no win either saved is lost, with valet counts
// joined by what each game added or spent since it last saw the store. Used by every
// platform's store of the saved state.
#pragma once

#include "runtime/services/StoreRules.h"

namespace zembra {

class SavedStateRules : public StoreRules {
public:
    std::string damage(const nlohmann::json& values) const override;
    bool holdsAtLeast(const nlohmann::json& values, const nlohmann::json& kept) const override;
    nlohmann::json merge(const nlohmann::json& base, const nlohmann::json& theirs,
                         const nlohmann::json& mine) const override;
};

}  // namespace zembra
