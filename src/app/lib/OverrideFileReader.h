// Serves chosen packaged names from other paths (`--levels FILE`) and passes every other name
// to the platform's reader. The override is read on the caller's thread, which is fine for the
// one file at start-up, and answered through the main queue like any read.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/services/FileReader.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class OverrideFileReader : public FileReader {
public:
    OverrideFileReader(std::shared_ptr<FileReader> inner, MainQueue& queue, std::map<std::string, std::string> paths)
        : inner_(std::move(inner)), queue_(queue), paths_(std::move(paths)) {}
    void readPackagedFile(const std::string& name,
                          std::function<void(bool ok, const std::string& text, const std::string& error)> done) override;

private:
    std::shared_ptr<FileReader> inner_;
    MainQueue& queue_;
    std::map<std::string, std::string> paths_;
};

}  // namespace zembra
