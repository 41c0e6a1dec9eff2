// The lots the board plays from outside the catalogue, as the app finds them and keeps their
// results: a code read and proven here (the code carries no budget and no solution), the day's
// lot made from the date, and what a win of either leaves in the stores (the day's streak, the
// best result of a lot in the store of made lots).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/GuestLot.h"
#include "runtime/services/DateTime.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "solver/Task.h"

namespace zembra {

class GuestLots {
public:
    // The lot of a code once proven winnable; none with why (unreadable, or not winnable).
    // The ...Task forms run in a Stepper's slices (`why` must outlive them); the plain forms run
    // to the end, or until `cancel` is raised (then none).
    static std::optional<GuestLot> fromCode(const std::string& code, std::string& why,
                                            const std::atomic<bool>* cancel = nullptr);
    static levelgen::Task<std::optional<GuestLot>> fromCodeTask(std::string code, std::string* why);
    // The lot of the day; none with why when it could not be made.
    static std::optional<GuestLot> daily(std::int64_t day, std::string& why, const std::atomic<bool>* cancel = nullptr);
    static levelgen::Task<std::optional<GuestLot>> dailyTask(std::int64_t day, std::string* why);
    // The day's lot is kept in the daily store once made (making it takes seconds late in the
    // week): the kept code for that day, if the store holds a readable one, and the keeping.
    // A kept code is proven again before it is played, so a damaged one costs only the making.
    static constexpr const char* CACHE_KEY = "lotOfTheDay";
    static std::optional<std::string> cachedDaily(const LocalStore* store, std::int64_t day);
    static void cacheDaily(LocalStore* store, const GuestLot& lot);
    // The day's lot from its kept code, or made from the date when the code does not prove.
    static std::optional<GuestLot> dailyFrom(const std::optional<std::string>& cached, std::int64_t day,
                                             std::string& why, const std::atomic<bool>* cancel = nullptr);
    static levelgen::Task<std::optional<GuestLot>> dailyFromTask(std::optional<std::string> cached, std::int64_t day,
                                                                 std::string* why);
    // The day a run plays: the fixed one, else the local date of dateTime (1970-01-01 without).
    static std::int64_t today(std::optional<std::int64_t> fixed, const DateTime* dateTime);
    // Keeps the result of a won lot; a lot not in the store of made lots leaves that store alone.
    static void recordWin(const GuestLot& lot, LocalStores* stores, const std::shared_ptr<Log>& log);
};

}  // namespace zembra
