// The ordered record of everything the headless platform was asked to do, one line per call:
// "facility.operation args", each argument written as JSON (strings quoted, numbers in their
// shortest form), e.g. `sound.playEffect "redSound" 1`. The scenario runner's `log` and `state`
// print it and tests assert on it, so the line format is part of the contract: keep it stable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace zembra {

class CallRecorder {
public:
    // Appends "call arg1 arg2 ...".
    template <typename... Args>
    void record(const std::string& call, const Args&... args) {
        std::string line = call;
        ((line += ' ', line += formatArg(args)), ...);
        lines_.push_back(std::move(line));
    }
    // Appends a line exactly as given.
    void recordLine(std::string line) { lines_.push_back(std::move(line)); }

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines of one facility ("sound" gives every "sound." line), in order.
    std::vector<std::string> linesOf(const std::string& facility) const;
    // How many lines start with the prefix ("sound.playEffect \"buttonTap\"").
    std::size_t count(const std::string& prefix) const;
    std::size_t size() const { return lines_.size(); }
    void clear() { lines_.clear(); }

    static std::string formatArg(const std::string& s);
    static std::string formatArg(const char* s) { return formatArg(std::string(s)); }
    static std::string formatArg(bool b) { return b ? "true" : "false"; }
    static std::string formatArg(double d);
    static std::string formatArg(const nlohmann::json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    static std::string formatArg(T n) {
        return std::to_string(n);
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace zembra
