#include "platform/headless/CallRecorder.h"

#include <cmath>

#include "runtime/text/NumberText.h"

namespace zembra {

std::vector<std::string> CallRecorder::linesOf(const std::string& facility) const {
    const std::string prefix = facility + ".";
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

std::size_t CallRecorder::count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.starts_with(prefix)) ++n;
    return n;
}

std::string CallRecorder::formatArg(const std::string& s) {
    // Invalid UTF-8 must not throw out of a recording call: replace it instead.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string CallRecorder::formatArg(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    // Shortest text that reads back as the same double: 1 for 1.0, 0.3 for 0.3.
    return formatShortest(d);
}

}  // namespace zembra
