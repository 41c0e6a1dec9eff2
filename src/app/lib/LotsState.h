// What the runner sees of the lots beyond the shipped ones: the day (from --today or the local
// date), its streak as stored, the day's lot once made, and the last code handed to `code`, as
// proven by the game. Making the day's lot and proving a code run when a script asks for them,
// between frames, never inside one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/GuestLot.h"
#include "lots/LotEditor.h"
#include "runtime/services/DateTime.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class LotsState {
public:
    // today: "YYYY-MM-DD" or empty for the local date of dateTime.
    LotsState(std::string today, std::shared_ptr<DateTime> dateTime, std::shared_ptr<LocalStores> stores,
              std::shared_ptr<Log> log);

    std::int64_t today() const;
    // The day's lot: false with why when none could be made.
    bool makeDaily(std::string& why);
    // Reads and proves a code: false with why when it is refused (the proof is shown either way).
    bool proveCode(const std::string& code, std::string& why);

    // The lot of the last code proven winnable, and the day's lot once made, ready to play.
    const std::optional<GuestLot>& codeLot() const { return codeLot_; }
    std::optional<GuestLot> dailyLot() const;

    // One step of the editor's lot (see ScenarioHost::editLot); the lot is the game's own.
    bool edit(LotEditor& editor, const std::vector<std::string>& args, std::string& why);

    nlohmann::json dailyJson() const;
    nlohmann::json codeJson() const { return code_; }

private:
    std::optional<std::int64_t> fixedDay_;
    std::shared_ptr<DateTime> dateTime_;
    std::shared_ptr<LocalStores> stores_;
    std::shared_ptr<Log> log_;
    nlohmann::json daily_;   // null until made
    nlohmann::json code_;    // null until a code was given
    std::optional<GuestLot> codeLot_;
    std::optional<GuestLot> dailyLot_;
};

}  // namespace zembra
