/*
 * Turns a stored JSON value of nearly any shape into a fixed array of earned flags, and turns that
 * array back into one standard shape. read() unwraps a table held as text, then passes each list
 * element or object key to a Reader, which finds the place, decodes the flag and records what was
 * odd. Flags start false and mark() only ever sets them true, so neither the order of entries nor
 * a duplicate can take one away. finish() has to follow the last problem, because it adds the
 * count of those left out.
 */
#include "achievements/OfflineTable.h"

#include <optional>

#include "runtime/services/JsonText.h"

namespace zembra {

namespace {

using A = AchievementNames;

// Keeps a badly damaged table from flooding the log: of 20 problems the first eight are listed,
// and finish() adds "and 12 more".
constexpr std::size_t MAX_PROBLEM_LINES = 8;

class Reader {
public:
    explicit Reader(OfflineTable::Read& out) : out_(out) {}

    // Both marks are set even when the line itself is dropped by the limit, and a later harmless
    // problem does not clear unreadable.
    void problem(const std::string& line, bool unreadable) {
        if (unreadable) out_.unreadable = true;
        out_.reshaped = true;
        ++problems_;
        if (out_.problems.size() < MAX_PROBLEM_LINES) out_.problems.push_back(line);
    }

    void finish() {
        if (problems_ > MAX_PROBLEM_LINES) {
            out_.problems.push_back("and " + std::to_string(problems_ - MAX_PROBLEM_LINES) + " more");
        }
    }

    void mark(int index, bool earned) {
        // Index 0 is how placeFor says "no place", and it is dropped here before the array is
        // touched. A false is skipped, not stored, so true followed by false for one place stays
        // earned.
        if (index >= 1 && index <= A::COUNT && earned) out_.earned[static_cast<std::size_t>(index)] = true;
    }

    // A flag for the place; an unreadable one counts as not earned.
    void flagAt(int index, const nlohmann::json& value, const std::string& where) {
        if (const auto flag = OfflineTable::readFlag(value)) {
            // The flag was understood, but it is still reported, so that the table is written back
            // with real booleans.
            if (!value.is_boolean()) problem(where + ": flag " + value.dump() + " read as " + (*flag ? "earned" : "not earned"), false);
            mark(index, *flag);
        } else {
            problem(where + ": flag " + value.dump() + " cannot be read; counted as not earned", true);
        }
    }

    // One element of the list, at its position.
    void entry(int position, const nlohmann::json& e) {
        const std::string where = "entry " + std::to_string(position);
        if (position == 0) {
            // The type test must precede get_ref, which throws when the value is not a string.
            if (!(e.is_string() && e.get_ref<const std::string&>().empty())) {
                // Place 0 is never used; only a named pair there still counts.
                if (e.is_array() && e.size() == 2 && e[0].is_string() && A::indexOf(e[0].get<std::string>()) != 0) {
                    pair(position, e);
                } else {
                    problem(where + " is " + e.dump() + " instead of an empty text; ignored", false);
                }
            }
            return;
        }
        if (e.is_array()) {
            pair(position, e);
        } else if (e.is_object()) {
            named(e, where);
        } else if (OfflineTable::readFlag(e)) {
            problem(where + " is a bare flag; kept at its place", false);
            // Past place 11 placeFor gives 0 and the flag goes nowhere: a bare true at position 14
            // is reported and sets nothing.
            flagAt(placeFor(position, where), e, where);
        } else if (e.is_null()) {
            problem(where + " is missing; not earned", false);
        } else {
            problem(where + " is " + e.dump() + ", not an entry; counted as not earned", true);
        }
    }

    // An object of names and flags: {"ID_ROOKIE": true, …}.
    void named(const nlohmann::json& object, const std::string& where) {
        for (const auto& [key, value] : object.items()) {
            const int index = A::indexOf(key);
            if (index == 0) {
                // An unknown key counts as unreadable only if an earned flag may be lost with it:
                // true or an undecodable value does, 0 or false does not.
                problem(where + ": \"" + key + "\" is not an achievement; ignored", OfflineTable::readFlag(value).value_or(true));
                continue;
            }
            flagAt(index, value, where + " " + key);
        }
    }

private:
    int placeFor(int position, const std::string& where) {
        if (position >= 1 && position <= A::COUNT) return position;
        problem(where + " lies beyond the eleven and has no name; ignored", false);
        return 0;
    }

    void pair(int position, const nlohmann::json& e) {
        const std::string where = "entry " + std::to_string(position);
        // A known name beats the position: "ID_BIG_TIPPER" found at position 5 goes to place 3. An
        // unknown name at position 4 falls back to place 4.
        int index = 0;
        if (!e.empty() && e[0].is_string()) index = A::indexOf(e[0].get<std::string>());
        if (index == 0) {
            // Emptiness is tested first because indexing a const JSON array past its end is
            // undefined.
            const std::string name = e.empty() ? "nothing" : e[0].dump();
            index = placeFor(position, where);
            if (index != 0) problem(where + " is named " + name + "; read as " + std::string(A::nameAt(index)), false);
        } else if (index != position) {
            problem(where + " holds " + std::string(A::nameAt(index)) + "; moved to its place " + std::to_string(index), false);
        }
        if (e.size() < 2) {
            problem(where + " has no flag; not earned", false);
            return;
        }
        if (e.size() > 2) problem(where + " has " + std::to_string(e.size()) + " values; the first two are read", false);
        if (index == 0) {
            // Without a place, a readable false loses nothing and passes silently. Anything else
            // marks the table unreadable, so the caller keeps a copy.
            if (OfflineTable::readFlag(e[1]).value_or(true)) problem(where + " is lost: no place to keep " + e.dump(), true);
            return;
        }
        flagAt(index, e[1], where);
    }

    OfflineTable::Read& out_;
    std::size_t problems_ = 0;
};

}  // namespace

std::optional<bool> OfflineTable::readFlag(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Any number but zero is earned, so -1 and 0.5 are too. Texts must match exactly: "True" or
    // "yes" gives no value, and neither does null, a list or an object.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0" || text.empty()) return false;
    }
    return std::nullopt;
}

OfflineTable::Read OfflineTable::read(const nlohmann::json& stored) {
    Read out;
    Reader reader(out);
    // A working copy, since unwrapped text replaces it while stored is still needed for the
    // comparison at the end.
    nlohmann::json table = stored;
    if (table.is_string()) {
        // A table saved as its own JSON text.
        JsonText::Parsed parsed = JsonText::parse(table.get<std::string>());
        // Only one layer of text is removed, and only around a list or an object. Text that fails
        // to parse, or holds just a number, stays a string and ends in the last branch as
        // unreadable.
        if (parsed.ok && (parsed.value.is_array() || parsed.value.is_object())) {
            reader.problem("the table is held as text; read from it", false);
            table = std::move(parsed.value);
        }
    }
    if (table.is_array()) {
        int position = 0;
        for (const auto& e : table) reader.entry(position++, e);
        if (position < AchievementNames::TABLE_SIZE) {
            reader.problem("the table has " + std::to_string(position) + " of its " +
                               std::to_string(AchievementNames::TABLE_SIZE) + " entries; the rest are not earned",
                           false);
        } else if (position > AchievementNames::TABLE_SIZE) {
            reader.problem("the table has " + std::to_string(position) + " entries; only named ones beyond 12 count", false);
        }
    } else if (table.is_object()) {
        reader.problem("the table is an object, not a list; read by its keys", false);
        for (const auto& [key, value] : table.items()) {
            // Two digits at most keep std::stoi within range. "5" is read as position 5, while
            // "007" is too long and is treated as a name.
            const bool digits = !key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos;
            if (digits) {
                reader.entry(std::stoi(key), value);
            } else {
                // Wrapped as an object with one key, so that named() applies the same rules as for
                // an object inside a list.
                nlohmann::json one = nlohmann::json::object();
                one[key] = value;
                reader.named(one, "key");
            }
        }
    } else {
        reader.problem(std::string("the table is a ") + stored.type_name() + ", not a list; nothing in it can be read", true);
    }
    reader.finish();
    // Catches shapes that were read without a problem yet differ from what toJson writes, such as
    // an entry {"ID_ROOKIE": true} where a pair belongs.
    if (!out.reshaped && toJson(out.earned) != stored) out.reshaped = true;
    return out;
}

nlohmann::json OfflineTable::toJson(const Flags& earned) {
    nlohmann::json table = nlohmann::json::array();
    // The empty text fills place 0, so an entry's position in the list equals its place.
    table.push_back("");
    for (int i = 1; i <= AchievementNames::COUNT; ++i) {
        table.push_back(nlohmann::json::array({std::string(AchievementNames::nameAt(i)), earned[static_cast<std::size_t>(i)]}));
    }
    return table;
}

}  // namespace zembra
