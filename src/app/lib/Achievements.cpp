#include "app/lib/Achievements.h"

#include "achievements/AchievementList.h"

namespace zembra {

std::vector<std::pair<std::string, std::string>> achievementList() {
    std::vector<std::pair<std::string, std::string>> list;
    for (const AchievementInfo& a : AchievementList::all()) list.emplace_back(a.identifier, a.title);
    return list;
}

}  // namespace zembra
