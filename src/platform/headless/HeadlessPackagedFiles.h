// Packaged files for the scenario runner, read from a real folder (the level file beside the
// executable, or the one given with --levels). The read happens in the call, the answer at the
// next drain, so the game sees the same order of events as with a background read. Only plain
// names inside the folder are served: no absolute paths, no "..".
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/FileReader.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessPackagedFiles : public FileReader {
public:
    // Files bigger than this are refused: a packaged file is a level file, not a disk image.
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024 * 1024;

    HeadlessPackagedFiles(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::string directory);

    void readPackagedFile(const std::string& name,
                          std::function<void(bool ok, const std::string& text, const std::string& error)> done) override;

    // Serves this name from another path (e.g. --levels FILE for "levelDataJSON_NEW.js").
    void mapName(const std::string& name, std::string path) { overrides_[name] = std::move(path); }
    const std::string& directory() const { return directory_; }

    static bool isPlainName(const std::string& name);

private:
    bool readFile(const std::string& path, std::string& text, std::string& error) const;

    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::string directory_;
    std::map<std::string, std::string> overrides_;
};

}  // namespace zembra
