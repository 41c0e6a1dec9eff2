// Reads the files packaged with the game (the level file) on a worker thread and posts the
// text to the main queue. The files travel in data/ next to the executable; a build run
// from its build tree falls back to the source tree's data/. Only plain names are read, so a
// name can never reach outside those folders. The main queue must outlive this object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/WorkerThread.h"
#include "runtime/services/FileReader.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class DesktopPackagedFiles : public FileReader {
public:
    // Reads exeDir/data/NAME, else fallbackDataDir/NAME (by default the source tree's data/).
    DesktopPackagedFiles(std::string exeDir, MainQueue& mainQueue, std::shared_ptr<Log> log);
    DesktopPackagedFiles(std::string exeDir, std::string fallbackDataDir, MainQueue& mainQueue,
                         std::shared_ptr<Log> log);

    void readPackagedFile(const std::string& name,
                          std::function<void(bool ok, const std::string& text, const std::string& error)> done) override;
    // prepare runs on the reading worker.
    void readAndPrepare(const std::string& name, PrepareFn prepare, PreparedDone done) override;

    // A packaged file bigger than this is refused rather than read into memory.
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024 * 1024;

private:
    // Reads on the worker; ok and text or error, as read.
    bool readOnWorker(const std::string& name, std::string& text, std::string& error) const;

    std::string primaryDir_;
    std::string fallbackDir_;
    MainQueue& mainQueue_;
    std::shared_ptr<Log> log_;
    WorkerThread worker_;   // last: stopped before the members its jobs read
};

}  // namespace zembra
