// Reads numbers out of hand-edited JSON: a value may be a JSON number or a string holding one
// ("7", "3.25"), as the level file and older saved states write both. Anything else (booleans,
// nulls, objects, text that is not a number, infinities) is no number at all.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zembra {

class JsonNumbers {
public:
    // A finite number.
    static std::optional<double> toNumber(const nlohmann::json& v);
    // A whole number within int range; 3.0 and "3" count, 3.5 does not.
    static std::optional<int> toInteger(const nlohmann::json& v);
    // A decimal number written as text, surrounding blanks allowed.
    static std::optional<double> parseNumber(std::string_view text);
};

}  // namespace zembra
