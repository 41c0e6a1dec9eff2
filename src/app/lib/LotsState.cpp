#include "app/lib/LotsState.h"

#include "lots/DailyLot.h"
#include "lots/DailyStreak.h"
#include "lots/LotCode.h"
#include "lots/LotProof.h"
#include "runtime/services/CivilCalendar.h"

namespace zembra {

using nlohmann::json;

namespace {

json piecesJson(const LevelRecord& lot) {
    json cars = json::array(), spots = json::array(), obstacles = json::array();
    for (const PieceRecord& c : lot.cars) cars.push_back({{"color", c.color}, {"x", c.posX}, {"y", c.posY}, {"angle", c.angle}});
    for (const PieceRecord& t : lot.targets) spots.push_back({{"color", t.color}, {"x", t.posX}, {"y", t.posY}, {"angle", t.angle}});
    for (const PieceRecord& o : lot.obstacles) obstacles.push_back({{"type", o.type}, {"x", o.posX}, {"y", o.posY}, {"angle", o.angle}});
    return {{"gridSize", lot.gridXY}, {"cars", cars}, {"spots", spots}, {"obstacles", obstacles}};
}

}  // namespace

LotsState::LotsState(std::string today, std::shared_ptr<DateTime> dateTime, std::shared_ptr<LocalStores> stores,
                     std::shared_ptr<Log> log)
    : dateTime_(std::move(dateTime)), stores_(std::move(stores)), log_(std::move(log)) {
    if (today.empty()) return;
    std::string why;
    fixedDay_ = DailyLot::parseDate(today, &why);
    if (!fixedDay_ && log_) log_->write("daily: --today " + today.substr(0, 20) + " is refused (" + why + "); the local date is used");
}

std::int64_t LotsState::today() const {
    if (fixedDay_) return *fixedDay_;
    const LocalTime now = dateTime_ ? dateTime_->localNow() : LocalTime{};
    return CivilCalendar::daysFromCivil(now.year, now.month, now.day);
}

bool LotsState::makeDaily(std::string& why) {
    const DailyLot::Day day = DailyLot::make(today());
    daily_ = {{"date", day.date}, {"ok", day.ok}};
    if (!day.ok) {
        why = day.why;
        daily_["why"] = why;
        return false;
    }
    daily_["code"] = day.code;
    daily_["budget"] = day.lot.bestMoves;
    daily_["planNumber"] = day.planNumber;
    daily_["measures"] = day.measures.toJson();
    daily_["lot"] = piecesJson(day.lot);
    return true;
}

bool LotsState::proveCode(const std::string& code, std::string& why) {
    code_ = {{"text", code.substr(0, 64)}};
    const LotCode::Decoded decoded = LotCode::decode(code);
    if (!decoded.lot) {
        why = decoded.error;
        code_["verdict"] = "refused";
        code_["why"] = why;
        return false;
    }
    const LotProof::Result proof = LotProof::prove(*decoded.lot);
    code_["code"] = LotCode::encode(*decoded.lot).code;
    code_["verdict"] = LotProof::verdictName(proof.verdict);
    code_["leastMoves"] = proof.leastMoves;
    code_["why"] = proof.why;
    code_["lot"] = piecesJson(*decoded.lot);
    code_["solution"] = json::array();
    for (const SolutionRecord& move : proof.lot.solutions) code_["solution"].push_back(move.colorData);
    if (proof.verdict != LotProof::Verdict::Winnable) {
        why = proof.why;
        return false;
    }
    return true;
}

json LotsState::dailyJson() const {
    const std::int64_t day = today();
    json out = {{"date", DailyLot::dateText(day)},
                {"weekday", std::array<const char*, 7>{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                                       "Sunday"}[static_cast<std::size_t>(DailyLot::weekdayOf(day))]},
                {"planNumber", DailyLot::planNumberFor(day)},
                {"lot", daily_.is_null() || daily_.value("date", "") != DailyLot::dateText(day) ? json(nullptr) : daily_}};
    const DailyStreak streak(stores_ ? stores_->open(DailyStreak::STORE_NAME) : nullptr, nullptr);
    out.update(streak.toJson(day));
    return out;
}

}  // namespace zembra
