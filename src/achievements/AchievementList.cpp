/*
 * Joins the game's achievement table with the build-time service identifiers into one list, built
 * on the first call, which both lookups scan from the front to turn a name into an identifier or
 * back.
 */
#include "achievements/AchievementList.h"

#include "BuildConfig.h"

namespace zembra {

const std::array<AchievementInfo, AchievementNames::COUNT>& AchievementList::all() {
    // The services' identifiers by place; the rest comes from the game's table.
    static constexpr std::array<std::string_view, AchievementNames::COUNT> IDENTIFIERS = {
        config::ACH_ROOKIE,      config::ACH_ATTENTION_SEEKER, config::ACH_BIG_TIPPER,
        config::ACH_THE_GOOD_SAMARITAN, config::ACH_NUT_CRACKER, config::ACH_SUCCESSFUL,
        config::ACH_FAMOUS,      config::ACH_RICH_AND_LAZY,    config::ACH_ARRIVED_LIKE_A_BOSS,
        config::ACH_ACHIEVER,    config::ACH_IAM_LEGEND,
    };
    static const std::array<AchievementInfo, AchievementNames::COUNT> list = [] {
        std::array<AchievementInfo, AchievementNames::COUNT> out{};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const AchievementNames::Row& row = AchievementNames::ROWS[i];
            // The pairing is by position alone: ACH_NUT_CRACKER, at index 4, goes with ROWS[4], so
            // reordering one table without the other gives achievements the wrong identifiers.
            out[i] = {row.name, IDENTIFIERS[i], row.title, row.howEarned};
        }
        return out;
    }();
    return list;
}

std::string AchievementList::identifierOf(std::string_view name) {
    for (const AchievementInfo& a : all()) {
        if (a.name == name) return std::string(a.identifier);
    }
    return {};
}

std::string AchievementList::nameOf(std::string_view identifier) {
    for (const AchievementInfo& a : all()) {
        // If two places shared an identifier, the earlier one's name would be returned.
        if (a.identifier == identifier) return std::string(a.name);
    }
    return {};
}

}  // namespace zembra
