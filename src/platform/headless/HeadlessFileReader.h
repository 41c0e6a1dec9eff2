// Packaged files for unit tests, from an in-memory map of name to text. The text arrives at the
// next drain of the main queue, as a background read's would; a missing name is an error that
// lists the names that do exist.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/FileReader.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessFileReader : public FileReader {
public:
    HeadlessFileReader(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                       std::map<std::string, std::string> files = {});

    void readPackagedFile(const std::string& name,
                          std::function<void(bool ok, const std::string& text, const std::string& error)> done) override;

    void setFile(const std::string& name, std::string text) { files_[name] = std::move(text); }
    void removeFile(const std::string& name) { files_.erase(name); }

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::map<std::string, std::string> files_;
};

}  // namespace zembra
