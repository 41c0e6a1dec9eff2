/*
 * Holds at most two playable lots for a scenario, the day's and one read from a code, each beside
 * a JSON report of how it came about. makeDaily() and proveCode() do their work before returning;
 * each overwrites its report and drops its old lot first, so after a failure the report tells why
 * and no lot is left to play. edit() applies one scripted step to an editor owned by the caller
 * and can put a proven lot in the store of made lots. dailyJson() joins today's date, the day's
 * report and the streak.
 */
#include "app/lib/LotsState.h"

#include "app/lib/GuestLots.h"

#include "lots/DailyLot.h"
#include "lots/DailyStreak.h"
#include "lots/LotCode.h"
#include "lots/LotProof.h"
#include "lots/MadeLots.h"

namespace zembra {

using nlohmann::json;

namespace {

// Gives only the board's size and pieces; the budget and the solution are added by the callers.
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
    // No date given leaves fixedDay_ empty, and today() then follows the local date. A date that
    // cannot be read ends the same way, with a log line that quotes at most its first 20
    // characters.
    if (today.empty()) return;
    std::string why;
    fixedDay_ = DailyLot::parseDate(today, &why);
    if (!fixedDay_ && log_) log_->write("daily: --today " + today.substr(0, 20) + " is refused (" + why + "); the local date is used");
}

// Worked out again on each call, so without a fixed day the answer changes when the local date
// does.
std::int64_t LotsState::today() const { return GuestLots::today(fixedDay_, dateTime_.get()); }

// Makes the lot from the date each time and does not look for a kept code in the daily store.
bool LotsState::makeDaily(std::string& why) {
    const DailyLot::Day day = DailyLot::make(today());
    daily_ = {{"date", day.date}, {"ok", day.ok}};
    dailyLot_.reset();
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
    // The key is the lot's date, which dailyLot() compares with today's.
    dailyLot_ = GuestLot{GuestLot::Kind::Daily, day.date, day.lot, std::nullopt};
    return true;
}

// The report shows at most the first 64 characters of the text, but the whole of it is decoded. A
// text that cannot be decoded gets the verdict "refused" and never reaches the proof.
bool LotsState::proveCode(const std::string& code, std::string& why) {
    code_ = {{"text", code.substr(0, 64)}};
    codeLot_.reset();
    const LotCode::Decoded decoded = LotCode::decode(code);
    if (!decoded.lot) {
        why = decoded.error;
        code_["verdict"] = "refused";
        code_["why"] = why;
        return false;
    }
    const LotProof::Result proof = LotProof::prove(*decoded.lot);
    // Encoded again from the decoded lot, so the report and the lot's key carry the encoder's own
    // form of the code and not the text as typed.
    code_["code"] = LotCode::encode(*decoded.lot).code;
    code_["verdict"] = LotProof::verdictName(proof.verdict);
    code_["leastMoves"] = proof.leastMoves;
    code_["why"] = proof.why;
    code_["lot"] = piecesJson(*decoded.lot);
    code_["solution"] = json::array();
    for (const SolutionRecord& move : proof.lot.solutions) code_["solution"].push_back(move.colorData);
    // Checked only after the report is filled, so a lot that is not winnable can still be looked
    // at with its pieces and verdict.
    if (proof.verdict != LotProof::Verdict::Winnable) {
        why = proof.why;
        return false;
    }
    // Keeps the proof's lot and not the decoded one, because the proof's carries the solution
    // found.
    codeLot_ = GuestLot{GuestLot::Kind::Code, code_["code"].get<std::string>(), proof.lot, std::nullopt};
    return true;
}

// A lot made on Monday is no longer given out on Tuesday; the caller gets none and has to make the
// new day's.
std::optional<GuestLot> LotsState::dailyLot() const {
    if (dailyLot_ && dailyLot_->key == DailyLot::dateText(today())) return dailyLot_;
    return std::nullopt;
}

// The reason doubles as the result: a step succeeded when why is empty at the end. The caller must
// pass at least the step's name and an empty why, since "prove" does not touch it.
bool LotsState::edit(LotEditor& editor, const std::vector<std::string>& a, std::string& why) {
    // Takes one to three digits, so 0 to 999, which std::stoi can always hold; "-1", "1000" and a
    // missing argument are refused. A refused number makes its branch fail, and the step ends at
    // the usage text below.
    const auto number = [&](std::size_t i, int& out) {
        if (i >= a.size()) return false;
        const std::string& s = a[i];
        if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return true;
    };
    const std::string& step = a[0];
    int x = 0, y = 0, angle = 0, n = 0;
    if (step == "grid" && a.size() == 2 && number(1, n)) {
        why = editor.setGridSize(n);
    } else if ((step == "car" || step == "spot" || step == "obstacle") && a.size() == 5 && number(2, x) && number(3, y) &&
               number(4, angle)) {
        const LotEditor::Kind kind = step == "car" ? LotEditor::Kind::Car
                                     : step == "spot" ? LotEditor::Kind::Spot
                                                      : LotEditor::Kind::Obstacle;
        why = editor.place(kind, a[1], x, y, angle);
    } else if ((step == "turn" || step == "remove") && a.size() == 3 && number(1, x) && number(2, y)) {
        why = step == "turn" ? editor.turn(x, y) : editor.remove(x, y);
    } else if (step == "load" && a.size() == 2) {
        why = editor.load(a[1]);
    } else if (step == "prove" && a.size() == 1) {
        // Succeeds as a step whatever the verdict; the result stays in the editor's proof, where
        // "save" looks for it.
        editor.prove();
    } else if (step == "save" && a.size() == 1) {
        // Kept only once proven: the store holds lots with their budget.
        const auto& proof = editor.proof();
        if (!proof || proof->verdict != LotProof::Verdict::Winnable) {
            why = "prove the lot first: only a lot that can be won is kept";
        } else {
            MadeLots made(stores_ ? stores_->open(MadeLots::STORE_NAME) : nullptr, log_);
            why = made.add(editor.code(), proof->leastMoves);
            // Flushed only when the lot was accepted, so a reason given by add() is not
            // overwritten.
            if (why.empty() && !made.flush()) why = "the store of made lots could not be written";
        }
    } else {
        why = "grid N, car|spot COLOUR X Y ANGLE, obstacle TYPE X Y ANGLE, turn X Y, remove X Y, load CODE, prove or save";
    }
    return why.empty();
}

json LotsState::dailyJson() const {
    // Read once, so the date, weekday, plan number and streak all speak of the same day even if
    // midnight passes meanwhile. A report made for another day is shown as null, while a failed
    // attempt for today is shown with its reason.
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
