// The analytics event logger: sessions follow the app's activation, and events carry a name and
// an optional map of parameters, names and keys exactly as the game logs them (keys keep their
// case). A parameter is a JSON value, so a level number travels as a number and a source as text.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace zembra {

class Analytics {
public:
    using Params = std::map<std::string, nlohmann::json>;

    virtual ~Analytics() = default;

    virtual void startSession(const std::string& apiKey) = 0;
    virtual void logEvent(const std::string& name, const Params& params = {}) = 0;
    virtual void endSession() = 0;
};

}  // namespace zembra
