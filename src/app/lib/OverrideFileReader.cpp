/*
 * Answers names listed in paths_ from their replacement files and hands other names to inner_,
 * making that choice for plain and for prepared reads.
 */
#include "app/lib/OverrideFileReader.h"

#include "platform/headless/BoundedFile.h"

namespace zembra {

void OverrideFileReader::readPackagedFile(const std::string& name,
                                          std::function<void(bool, const std::string&, const std::string&)> done) {
    auto it = paths_.find(name);
    if (it == paths_.end()) {
        inner_->readPackagedFile(name, std::move(done));
        return;
    }
    std::string text, why;
    if (BoundedFile::read(it->second, MAX_FILE_BYTES, text, why) != BoundedFile::Result::Read) {
        // The message is built now and moved into the task, which runs after these locals are
        // gone.
        queue_.post([done = std::move(done), error = "cannot read " + it->second + ": " + why] { done(false, "", error); });
        return;
    }
    queue_.post([done = std::move(done), body = std::move(text)] { done(true, body, ""); });
}

void OverrideFileReader::readAndPrepare(const std::string& name, PrepareFn prepare, PreparedDone done) {
    if (paths_.find(name) == paths_.end()) {
        inner_->readAndPrepare(name, std::move(prepare), std::move(done));
        return;
    }
    // Forwarding this name to inner_ instead would bypass paths_.
    FileReader::readAndPrepare(name, std::move(prepare), std::move(done));
}

}  // namespace zembra
