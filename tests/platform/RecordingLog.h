// The platform tests' diagnostic log: keeps every line written, from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/services/Log.h"

namespace zembra {

class RecordingLog : public Log {
public:
    void write(const std::string& line) override {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    // Whether some line contains the text.
    bool mentions(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

}  // namespace zembra
