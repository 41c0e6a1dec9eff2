// Reading numbers from text the same way on every platform. Some C++ libraries the game is built
// with (the browser's among them) have no floating-point std::from_chars, so decimals are read
// here: the whole text must be one plain decimal, nothing before or after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zembra {

// "-12", "0.5", ".5", "5.", "1e3", "-2.5E-3": an optional minus, digits with at most one point
// (at least one digit), an optional exponent. No plus sign, spaces, hex, "inf" or "nan"; a value
// too large or too small for a double is refused too, so what comes back is always finite.
std::optional<double> parseDecimal(std::string_view text);

// The shortest text that parseDecimal reads back as the same finite value: "30", "26.25", "0.3",
// "1e+20" (the plain form unless the exponent form is shorter), with a point whatever the
// locale; "nan", "inf" or "-inf" otherwise.
std::string formatShortest(double value);

}  // namespace zembra
