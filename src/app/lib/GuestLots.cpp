/*
 * Produces playable guest lots from a typed code or a calendar day, keeps the day's lot in a
 * store, and records wins. The work is done in tasks that can be suspended; the plain functions
 * run the same tasks to their end unless the cancel flag stops them. A lot from a code is proven
 * winnable before it is handed out, and so is a cached daily one, which is stored as a code and
 * takes the same path.
 */
#include "app/lib/GuestLots.h"

#include "lots/DailyLot.h"
#include "lots/DailyStreak.h"
#include "lots/LotCode.h"
#include "lots/LotProof.h"
#include "lots/MadeLots.h"
#include "runtime/services/CivilCalendar.h"
#include "solver/Sliced.h"

namespace zembra {

namespace {

// The outer optional is empty when the run was cancelled, the inner one when the task itself found
// no lot. In the second case the task has already written its own reason, which is left as it is.
std::optional<GuestLot> unlessCancelled(levelgen::Task<std::optional<GuestLot>> task, std::string& why,
                                        const std::atomic<bool>* cancel) {
    if (std::optional<std::optional<GuestLot>> done = levelgen::runUnless(std::move(task), cancel)) return std::move(*done);
    why = "stopped before it was done";
    return std::nullopt;
}

}  // namespace

std::optional<GuestLot> GuestLots::fromCode(const std::string& code, std::string& why, const std::atomic<bool>* cancel) {
    return unlessCancelled(fromCodeTask(code, &why), why, cancel);
}

// The code is taken by value because the coroutine may resume after the caller's string is gone.
// The why pointer is not protected that way: its target must outlive the task.
levelgen::Task<std::optional<GuestLot>> GuestLots::fromCodeTask(std::string code, std::string* why) {
    const LotCode::Decoded decoded = LotCode::decode(code);
    if (!decoded.lot) {
        *why = decoded.error;
        co_return std::nullopt;
    }
    LotProof::Result proof = co_await LotProof::proveTask(*decoded.lot, LotProof::DEFAULT_SECONDS);
    if (proof.verdict != LotProof::Verdict::Winnable) {
        *why = proof.why;
        co_return std::nullopt;
    }
    GuestLot lot;
    lot.kind = GuestLot::Kind::Code;
    // The key is encoded afresh from the decoded lot, not copied from the typed text, so differing
    // texts that decode to the same lot share one key.
    lot.key = LotCode::encode(*decoded.lot).code;
    lot.record = std::move(proof.lot);
    co_return lot;
}

std::optional<GuestLot> GuestLots::daily(std::int64_t day, std::string& why, const std::atomic<bool>* cancel) {
    return unlessCancelled(dailyTask(day, &why), why, cancel);
}

levelgen::Task<std::optional<GuestLot>> GuestLots::dailyTask(std::int64_t day, std::string* why) {
    DailyLot::Day made = co_await DailyLot::makeTask(day);
    if (!made.ok) {
        *why = made.why;
        co_return std::nullopt;
    }
    GuestLot lot;
    lot.kind = GuestLot::Kind::Daily;
    lot.key = made.date;
    lot.record = std::move(made.lot);
    co_return lot;
}

std::optional<std::string> GuestLots::cachedDaily(const LocalStore* store, std::int64_t day) {
    if (!store || !store->has(CACHE_KEY)) return std::nullopt;
    const nlohmann::json kept = store->get(CACHE_KEY);
    // A missing date reads as null, which equals no date text, so an entry without a date counts
    // as no cache, just like one kept for another day.
    if (!kept.is_object() || kept.value("date", nlohmann::json()) != DailyLot::dateText(day)) return std::nullopt;
    const auto code = kept.find("code");
    if (code == kept.end() || !code->is_string() || code->get_ref<const std::string&>().size() > LotCode::MAX_TEXT) {
        return std::nullopt;
    }
    return code->get<std::string>();
}

void GuestLots::cacheDaily(LocalStore* store, const GuestLot& lot) {
    if (!store || lot.kind != GuestLot::Kind::Daily) return;
    const LotCode::Encoded encoded = LotCode::encode(lot.record);
    // A lot that cannot be encoded leaves the earlier entry in place.
    if (encoded.code.empty()) return;
    store->set(CACHE_KEY, {{"date", lot.key}, {"code", encoded.code}});
    store->flush();
}

std::optional<GuestLot> GuestLots::dailyFrom(const std::optional<std::string>& cached, std::int64_t day,
                                             std::string& why, const std::atomic<bool>* cancel) {
    return unlessCancelled(dailyFromTask(cached, day, &why), why, cancel);
}

levelgen::Task<std::optional<GuestLot>> GuestLots::dailyFromTask(std::optional<std::string> cached, std::int64_t day,
                                                                 std::string* why) {
    if (cached) {
        // Why the cached code failed is dropped, since the day's lot is then made anew and that
        // attempt gives the reason the caller sees.
        std::string ignored;
        if (std::optional<GuestLot> lot = co_await fromCodeTask(*cached, &ignored)) {
            // fromCodeTask marked the lot as Code with the code as its key. Without these two
            // lines recordWin would file the win under made lots and the streak would miss it.
            lot->kind = GuestLot::Kind::Daily;
            lot->key = DailyLot::dateText(day);
            co_return lot;
        }
    }
    co_return co_await dailyTask(day, why);
}

// A fixed day wins over the clock.
std::int64_t GuestLots::today(std::optional<std::int64_t> fixed, const DateTime* dateTime) {
    if (fixed) return *fixed;
    const LocalTime now = dateTime ? dateTime->localNow() : LocalTime{};
    return CivilCalendar::daysFromCivil(now.year, now.month, now.day);
}

void GuestLots::recordWin(const GuestLot& lot, LocalStores* stores, const std::shared_ptr<Log>& log) {
    if (!lot.won || !stores) return;
    if (lot.kind == GuestLot::Kind::Daily) {
        // A daily lot's key is its date text, turned back into the day number the streak counts
        // by; a key that is no date records nothing.
        const std::optional<std::int64_t> day = DailyLot::parseDate(lot.key);
        if (!day) return;
        DailyStreak streak(stores->open(DailyStreak::STORE_NAME), log);
        streak.recordSolved(*day);
        if (!streak.flush() && log) log->write("daily: the streak could not be written");
        return;
    }
    MadeLots made(stores->open(MadeLots::STORE_NAME), log);
    // The store is flushed only when recordWin returns true, so otherwise nothing is written or
    // logged.
    if (made.recordWin(lot.key, lot.won->moves) && !made.flush() && log) {
        log->write("lots: the best result of a made lot could not be written");
    }
}

}  // namespace zembra
