/*
 * Reads a whole packaged file during the call and posts only the outcome to the main queue. Each
 * failure sets a reason, which is logged at once and also handed to the callback with empty text.
 */
#include "platform/web/WebPackagedFiles.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace zembra {

namespace {
// Refuses path separators and the two dot names, so the joined path stays directly inside the data
// folder: "level.json" passes, "../level.json" does not.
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
        std::ifstream in(dataDir_ + "/" + name, std::ios::binary);
        if (!in) {
            error = "not packaged with the page";
        } else {
            // Seeking to the end measures the file before any of it is loaded, then the position
            // is reset for the read. tellg gives -1 on failure, hence the sign test before the
            // cast to an unsigned type.
            in.seekg(0, std::ios::end);
            const auto size = in.tellg();
            in.seekg(0, std::ios::beg);
            if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
                error = "too large to read";
            } else {
                std::ostringstream ss;
                ss << in.rdbuf();
                text = ss.str();
                ok = true;
            }
        }
    }
    if (!ok && log_) log_->write("files: cannot read the packaged file " + name + ": " + error);
    // Everything is captured by value, since the locals are gone when the queue runs this.
    mainQueue_.post([ok, text = std::move(text), error = std::move(error), done = std::move(done)] {
        if (done) done(ok, text, error);
    });
}

}  // namespace zembra
