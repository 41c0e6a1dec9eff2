// Where the runtime's time and tween classes report input they refused. The runtime does no I/O,
// so the loop's owner hands in a sink (usually its diagnostic log); without one the line is
// dropped and the safe default still applies.
#pragma once

#include <functional>
#include <string>

namespace zembra {

using LogSink = std::function<void(const std::string& line)>;

// Sends a line to the sink when there is one.
inline void logTo(const LogSink& sink, const std::string& line) {
    if (sink) sink(line);
}

}  // namespace zembra
