/*
 * Turns the achievement table into the desktop view's list, giving each entry its own strings, so
 * the result doesn't depend on the table.
 */
#include "app/lib/Achievements.h"

#include <string>

#include "achievements/AchievementList.h"

namespace zembra {

std::vector<LocalGameServices::Listed> achievementList() {
    std::vector<LocalGameServices::Listed> list;
    for (const AchievementInfo& a : AchievementList::all()) {
        list.push_back({std::string(a.identifier), std::string(a.title), std::string(a.howEarned)});
    }
    return list;
}

}  // namespace zembra
