// The diagnostic log: free-text lines about platform and network failures and bad input,
// which the player never sees. The scenario runner prints them with `log`.
#pragma once

#include <string>

namespace zembra {

class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& line) = 0;
};

}  // namespace zembra
