/*
 * The map is searched during the call and only the answer is queued, so a setFile or removeFile
 * made before the drain does not alter a result already on its way.
 */
#include "platform/headless/HeadlessFileReader.h"

namespace zembra {

HeadlessFileReader::HeadlessFileReader(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                       std::map<std::string, std::string> files)
    : queue_(queue), recorder_(std::move(recorder)), files_(std::move(files)) {}

void HeadlessFileReader::readPackagedFile(
    const std::string& name, std::function<void(bool ok, const std::string& text, const std::string& error)> done) {
    if (recorder_) recorder_->record("files.read", name);
    bool ok = false;
    std::string text;
    std::string error;
    const auto it = files_.find(name);
    if (it != files_.end()) {
        ok = true;
        text = it->second;
    } else {
        error = "no packaged file named \"" + name + "\"; have:";
        if (files_.empty()) error += " (none)";
        for (const auto& [have, content] : files_) error += " \"" + have + "\"";
    }
    if (!done) return;
    // The closure owns its strings and holds no pointer to the reader, so the reader may be
    // destroyed before the drain.
    queue_.post([done = std::move(done), ok, text = std::move(text), error = std::move(error)] { done(ok, text, error); });
}

}  // namespace zembra
