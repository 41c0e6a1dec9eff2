#include "runtime/text/NumberText.h"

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
    std::string text;
    // 17 significant digits always read back as the same double; fewer usually do.
    for (int digits = 1; digits <= 17; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(digits);
        out << value;
        text = out.str();
        const std::optional<double> back = parseDecimal(text);
        if (back && *back == value) break;
    }
    return text;
}

}  // namespace zembra
