#include "app/lib/Achievements.h"

#include "BuildConfig.h"

namespace zembra {

std::vector<std::pair<std::string, std::string>> achievementList() {
    const char* titles[] = {"Rookie",   "Attention Seeker", "Big Tipper",         "The Good Samaritan",
                            "Nut Cracker", "Successful",    "Famous",             "Rich and Lazy",
                            "Arrived Like a Boss", "Achiever", "I Am Legend"};
    std::vector<std::pair<std::string, std::string>> list;
    int n = 1;
    for (const char* title : titles) list.emplace_back(std::string(config::ACHIEVEMENT_PREFIX) + std::to_string(n++), title);
    return list;
}

}  // namespace zembra
