/*
 * Converts a progress record to and from JSON. Reading starts from a default record and overwrites
 * a field only when its key holds a usable value, so one bad key does not cost the others.
 */
#include "board/ProgressRecord.h"

#include "board/JsonNumbers.h"

namespace zembra {

nlohmann::json ProgressRecord::toJson() const {
    return {{"locked", locked}, {"moves", moves}, {"best_moves", bestMoves}, {"stars", stars}};
}

ProgressRecord ProgressRecord::fromJson(const nlohmann::json& j, std::string* problem) {
    ProgressRecord r;
    std::string first;
    // Keeps the first message and drops later ones. With "moves" missing and "stars" malformed,
    // the caller hears about "moves", since the keys are read in that order.
    const auto note = [&first](const std::string& what) {
        if (first.empty()) first = what;
    };
    if (!j.is_object()) {
        note("progress record is not an object");
    } else {
        if (auto it = j.find("locked"); it == j.end()) {
            note("\"locked\" missing");
        } else if (it->is_boolean()) {
            r.locked = it->get<bool>();
        } else {
            note("\"locked\" is not a boolean");
        }
        const auto readInt = [&](const char* key, int& field) {
            auto it = j.find(key);
            if (it == j.end()) {
                note(std::string("\"") + key + "\" missing");
            } else if (auto v = JsonNumbers::toInteger(*it)) {
                field = *v;
            } else {
                note(std::string("\"") + key + "\" is not a whole number");
            }
        };
        readInt("moves", r.moves);
        readInt("best_moves", r.bestMoves);
        readInt("stars", r.stars);
    }
    // Assigned even when empty, which clears text left in the caller's string by an earlier call.
    if (problem) *problem = first;
    return r;
}

}  // namespace zembra
