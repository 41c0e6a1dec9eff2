// The files packaged with the page (the level file), which the page's loader has put into the
// browser's in-memory file system under a data folder before the game starts. A read is posted
// to the main queue like the desktop's, so the game sees it arrive later, never inside the call.
// Only plain names are read.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/services/FileReader.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class WebPackagedFiles : public FileReader {
public:
    WebPackagedFiles(std::string dataDir, MainQueue& mainQueue, std::shared_ptr<Log> log);

    void readPackagedFile(const std::string& name,
                          std::function<void(bool ok, const std::string& text, const std::string& error)> done) override;

    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024 * 1024;

private:
    std::string dataDir_;
    MainQueue& mainQueue_;
    std::shared_ptr<Log> log_;
};

}  // namespace zembra
