// State pointers of `expect` and `wait`: JSON pointers into the `state` object, with one
// addition so scripts read as a player's notes: a segment that is not a number, applied to an
// array of objects that have a "color", picks the element of that colour (case-insensitive).
// `/board/cars/RED/targetReached` is then `/board/cars/0/targetReached` when the red car is the
// first one.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zembra {

// Whether the text is a JSON pointer: empty, or "/"-separated segments in which "~" is only
// ever followed by 0 or 1.
bool isStatePointer(const std::string& pointer);

struct StateLookup {
    const nlohmann::json* value = nullptr;   // into the looked-up document; null when missing
    // When missing: why, for a failure line ("" for a plain missing name, or which colours the
    // array has when a colour matched nothing).
    std::string whyMissing;
};

StateLookup lookUpState(const nlohmann::json& state, const std::string& pointer);

// Numbers compare by value (3 equals 3.0); everything else as JSON.
bool stateValueEquals(const nlohmann::json& got, const nlohmann::json& want);

}  // namespace zembra
