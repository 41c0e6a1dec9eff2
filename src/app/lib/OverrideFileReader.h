// Serves chosen packaged names from other paths (`--levels FILE`) and passes every other name
// to the platform's reader. The override is read on the caller's thread, which is fine for the
// one file at start-up, and answered through the main queue like any read. Like every reader of
// outside files it reads only a regular file within its cap, and never waits on a FIFO.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "runtime/services/FileReader.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class OverrideFileReader : public FileReader {
public:
    // As much as the packaged reader takes.
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024 * 1024;

    OverrideFileReader(std::shared_ptr<FileReader> inner, MainQueue& queue, std::map<std::string, std::string> paths)
        : inner_(std::move(inner)), queue_(queue), paths_(std::move(paths)) {}
    void readPackagedFile(const std::string& name,
                          std::function<void(bool ok, const std::string& text, const std::string& error)> done) override;
    // An override is prepared on the main thread; every other name as the platform's reader does.
    void readAndPrepare(const std::string& name, PrepareFn prepare, PreparedDone done) override;

private:
    std::shared_ptr<FileReader> inner_;
    MainQueue& queue_;
    std::map<std::string, std::string> paths_;
};

}  // namespace zembra
