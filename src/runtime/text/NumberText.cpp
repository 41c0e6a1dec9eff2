#include "runtime/text/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace zembra {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when text is exactly one decimal of the form parseDecimal accepts.
bool wellFormed(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    if (!wellFormed(text)) return std::nullopt;
    // strtod reads the point of the C locale in force; the text is checked already, so only the
    // point itself needs to follow it.
    std::string copy(text);
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] != '\0' && !(point[0] == '.' && point[1] == '\0')) {
        const std::size_t at = copy.find('.');
        if (at != std::string::npos) copy.replace(at, 1, point);
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Too large or too small for a double: refused, never rounded to infinity or zero (a tiny
    // value that still has a denormal reads as that).
    if (!std::isfinite(value) || (errno == ERANGE && value == 0)) return std::nullopt;
    return value;
}

std::string formatShortest(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back as the same double (17 always do).
    std::string digits;
    int exponent = 0;
    for (int count = 1; count <= 17; ++count) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::scientific;
        out.precision(count - 1);
        out << std::fabs(value);
        const std::string text = out.str();   // "d.ddde+XX"
        const std::size_t e = text.find('e');
        std::string mantissa = text.substr(0, e);
        mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
        digits = mantissa;
        exponent = std::stoi(text.substr(e + 1));
        const std::optional<double> back = parseDecimal((value < 0 ? "-" : "") + text);
        if (back && *back == value) break;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());
    // Plain form: 30, 26.25, 0.003.
    std::string fixed;
    if (exponent >= 0) {
        if (exponent + 1 >= n) {
            fixed = digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // Exponent form: 1e+20, 2.5e-07.
    std::string sci = digits.substr(0, 1);
    if (n > 1) sci += "." + digits.substr(1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    sci += std::string("e") + (exponent < 0 ? "-" : "+") + (absExp < 10 ? "0" : "") + std::to_string(absExp);
    // The shorter of the two; the plain one when they are as long.
    const std::string& best = fixed.size() <= sci.size() ? fixed : sci;
    return (value < 0 ? "-" : "") + best;
}

}  // namespace zembra
