// A packaged-file reader that keeps the request until the test answers it, as a slow read
// would: the start-up can be watched while the level file is on its way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/FileReader.h"

namespace zembra {

class HeldFileReader : public FileReader {
public:
    explicit HeldFileReader(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}
    void readPackagedFile(const std::string& name,
                          std::function<void(bool, const std::string&, const std::string&)> done) override;
    bool asked() const { return static_cast<bool>(done_); }
    // Answers the request (once).
    void answer(bool ok, const std::string& text, const std::string& error = "");

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::function<void(bool, const std::string&, const std::string&)> done_;
};

}  // namespace zembra
