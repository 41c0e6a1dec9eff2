/*
 * Turns a JSON value into a number, or into nothing when it does not hold one. toInteger handles
 * JSON integers itself and sends the rest through toNumber, which passes strings to parseNumber.
 */
#include "board/JsonNumbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "runtime/text/NumberText.h"

namespace zembra {

std::optional<double> JsonNumbers::parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    return parseDecimal(text);
}

std::optional<double> JsonNumbers::toNumber(const nlohmann::json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (v.is_string()) return parseNumber(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int> JsonNumbers::toInteger(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Unsigned values are checked in their own type: 18446744073709551615 read as a signed
        // 64-bit number would come out as -1 and pass the range test.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    const std::optional<double> d = toNumber(v);
    if (!d || std::trunc(*d) != *d) return std::nullopt;
    // The range is tested before the cast, because converting a double that does not fit in an int
    // is undefined behaviour.
    if (*d < std::numeric_limits<int>::min() || *d > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*d);
}

}  // namespace zembra
