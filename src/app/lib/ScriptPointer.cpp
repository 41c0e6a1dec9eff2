/*
 * Walks a JSON document along a slash-separated pointer and returns the node it ends on, or the
 * reason there is none. The text is first split and unescaped into segments, then each segment
 * goes one step down: by key in an object, by index or colour in an array. The returned pointer
 * refers to the caller's document, so it holds only while that document lives unchanged.
 */
#include "app/lib/ScriptPointer.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace zembra {

namespace {

// Splits "/a/b~1c" into {"a", "b/c"}; false for text that is not a pointer.
bool splitPointer(const std::string& pointer, std::vector<std::string>& segments) {
    segments.clear();
    if (pointer.empty()) return true;
    if (pointer[0] != '/') return false;
    std::string cur;
    // The loop runs one step past the end so that the last segment is pushed by the same branch as
    // the others: "/a/" gives {"a", ""} and "/" gives {""}.
    for (std::size_t i = 1; i <= pointer.size(); ++i) {
        if (i == pointer.size() || pointer[i] == '/') {
            segments.push_back(cur);
            cur.clear();
        } else if (pointer[i] == '~') {
            if (i + 1 >= pointer.size() || (pointer[i + 1] != '0' && pointer[i + 1] != '1')) return false;
            // Each escape is decoded once and its second character skipped, so "~01" becomes "~1"
            // and not "/".
            cur += pointer[i + 1] == '0' ? '~' : '/';
            ++i;
        } else {
            cur += pointer[i];
        }
    }
    return true;
}

bool isIndex(const std::string& s) {
    // Nine digits at most keep the later std::stoul in range; a longer number is tried as a colour
    // instead.
    if (s.empty() || s.size() > 9) return false;
    if (s.size() > 1 && s[0] == '0') return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

bool sameColour(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string escapeSegment(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
    return out;
}

}  // namespace

bool isStatePointer(const std::string& pointer) {
    std::vector<std::string> segments;
    return splitPointer(pointer, segments);
}

StateLookup lookUpState(const nlohmann::json& state, const std::string& pointer) {
    std::vector<std::string> segments;
    if (!splitPointer(pointer, segments)) return {nullptr, "not a JSON pointer"};
    // An empty pointer has no segments, so the whole state is returned.
    const nlohmann::json* at = &state;
    std::string walked;
    for (const std::string& segment : segments) {
        const nlohmann::json* next = nullptr;
        if (at->is_object()) {
            if (auto it = at->find(segment); it != at->end()) next = &*it;
        } else if (at->is_array()) {
            if (isIndex(segment)) {
                const std::size_t index = std::stoul(segment);
                if (index < at->size()) next = &(*at)[index];
            } else {
                std::vector<std::string> colours;
                for (const nlohmann::json& element : *at) {
                    if (!element.is_object()) continue;
                    const auto colour = element.find("color");
                    if (colour == element.end() || !colour->is_string()) continue;
                    const std::string& name = colour->get_ref<const std::string&>();
                    // The first element of a colour wins; the names are collected for the message
                    // when none matches.
                    if (!next && sameColour(name, segment)) next = &element;
                    colours.push_back(name);
                }
                if (!next && !colours.empty()) {
                    std::string list;
                    for (const std::string& c : colours) list += (list.empty() ? "" : ", ") + c;
                    return {nullptr, (walked.empty() ? std::string("the state") : walked) + " has no colour " + segment +
                                         " (it has: " + list + ")"};
                }
            }
        }
        // A number or string has nothing below it, so a pointer that goes on past one also ends
        // here.
        if (!next) return {nullptr, ""};
        at = next;
        walked += "/" + escapeSegment(segment);
    }
    return {at, ""};
}

bool stateValueEquals(const nlohmann::json& got, const nlohmann::json& want) {
    if (got.is_number() && want.is_number()) return got.get<double>() == want.get<double>();
    return got == want;
}

}  // namespace zembra
