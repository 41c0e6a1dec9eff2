/*
 * Reads the file within the call and posts only the outcome to the main queue. A refused name, a
 * missing file and a refused read all reach the same callback, with ok false and a reason.
 */
#include "platform/web/WebPackagedFiles.h"

#include <utility>

#include "platform/headless/BoundedFile.h"

namespace zembra {

namespace {
// The name is joined to dataDir_ as it stands, so a separator or ".." could lead out of the
// folder: "a/b" is turned down, "a..b" passes.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

WebPackagedFiles::WebPackagedFiles(std::string dataDir, MainQueue& mainQueue, std::shared_ptr<Log> log)
    : dataDir_(std::move(dataDir)), mainQueue_(mainQueue), log_(std::move(log)) {}

void WebPackagedFiles::readPackagedFile(const std::string& name,
                                        std::function<void(bool, const std::string&, const std::string&)> done) {
    bool ok = false;
    std::string text;
    std::string error;
    if (!plainName(name)) {
        error = "not a plain file name";
    } else {
        std::string why;
        switch (BoundedFile::read(dataDir_ + "/" + name, MAX_FILE_BYTES, text, why)) {
            case BoundedFile::Result::Read: ok = true; break;
            case BoundedFile::Result::Missing: error = "not packaged with the page"; break;
            case BoundedFile::Result::Refused: error = why; break;
        }
    }
    if (!ok && log_) log_->write("files: cannot read the packaged file " + name + ": " + error);
    // The lambda owns the outcome and does not capture this, so it needs nothing from the reader
    // when it runs.
    mainQueue_.post([ok, text = std::move(text), error = std::move(error), done = std::move(done)] {
        if (done) done(ok, text, error);
    });
}

}  // namespace zembra
