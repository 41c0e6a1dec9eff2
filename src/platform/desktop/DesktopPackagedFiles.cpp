/*
 * Looks a plain file name up in two folders on a worker thread and posts the outcome to the main
 * queue. readPackagedFile delivers the text itself; readAndPrepare runs the caller's prepare on
 * the worker and delivers only what that made. Both read through readOnWorker, which decides when
 * the second folder is tried. A refused name is answered through the queue as well, and finish
 * logs each failure before calling done.
 */
#include "platform/desktop/DesktopPackagedFiles.h"

#include <filesystem>
#include <utility>

#include "BuildConfig.h"
#include "platform/headless/BoundedFile.h"

namespace zembra {

namespace {

namespace fs = std::filesystem;

// Stricter than it needs to be for names with two dots inside: "a..b" is refused along with
// "../a". An embedded null is refused because C file calls would end the name there.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// Missing is kept apart from Failed because only Missing lets readOnWorker go on to the fallback
// folder.
enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const fs::path& path, std::string& text, std::string& error) {
    std::string why;
    // Missing returns without touching error; readOnWorker writes that message once it knows which
    // folders were tried.
    switch (BoundedFile::read(path.string(), DesktopPackagedFiles::MAX_FILE_BYTES, text, why)) {
        case BoundedFile::Result::Read: return ReadResult::Ok;
        case BoundedFile::Result::Missing: return ReadResult::Missing;
        case BoundedFile::Result::Refused: break;
    }
    error = "cannot read " + path.string() + ": " + why;
    return ReadResult::Failed;
}

}  // namespace

DesktopPackagedFiles::DesktopPackagedFiles(std::string exeDir, MainQueue& mainQueue, std::shared_ptr<Log> log)
    : DesktopPackagedFiles(std::move(exeDir), (fs::path(config::SOURCE_DIR) / "data").string(), mainQueue,
                           std::move(log)) {}

DesktopPackagedFiles::DesktopPackagedFiles(std::string exeDir, std::string fallbackDataDir, MainQueue& mainQueue,
                                           std::shared_ptr<Log> log)
    : primaryDir_((fs::path(exeDir) / "data").string()),
      fallbackDir_(std::move(fallbackDataDir)),
      mainQueue_(mainQueue),
      log_(std::move(log)),
      worker_("zembra-files") {}

void DesktopPackagedFiles::readPackagedFile(
    const std::string& name, std::function<void(bool ok, const std::string& text, const std::string& error)> done) {
    auto log = log_;
    // Holds the log and the name by value and not this object, so an answer already posted does
    // not depend on it.
    auto finish = [log, name, done = std::move(done)](bool ok, const std::string& text, const std::string& error) {
        if (!ok && log) log->write("packaged file " + name + ": " + error);
        if (done) done(ok, text, error);
    };
    if (!isPlainName(name)) {
        mainQueue_.post([finish = std::move(finish)] { finish(false, {}, "refused: not a plain file name"); });
        return;
    }
    worker_.post([this, name, finish = std::move(finish)]() mutable {
        std::string text, error;
        const bool ok = readOnWorker(name, text, error);
        // A stop during the read drops the answer: done is then never called.
        if (worker_.stopRequested()) return;
        mainQueue_.post([finish = std::move(finish), ok, text = std::move(text), error = std::move(error)] {
            finish(ok, text, error);
        });
    });
}

// The file's text stays on the worker and is released with the job; the main thread receives only
// the prepared object.
void DesktopPackagedFiles::readAndPrepare(const std::string& name, PrepareFn prepare, PreparedDone done) {
    auto log = log_;
    auto finish = [log, name, done = std::move(done)](bool ok, const std::string& error, Prepared prepared) {
        if (!ok && log) log->write("packaged file " + name + ": " + error);
        if (done) done(ok, error, std::move(prepared));
    };
    if (!isPlainName(name)) {
        mainQueue_.post([finish = std::move(finish)] { finish(false, "refused: not a plain file name", nullptr); });
        return;
    }
    worker_.post([this, name, prepare = std::move(prepare), finish = std::move(finish)]() mutable {
        std::string text, error;
        const bool ok = readOnWorker(name, text, error);
        if (worker_.stopRequested()) return;
        // prepare is skipped after a failed read. ok speaks for the read alone: a null prepare, or
        // one that returns null, still gives ok as true with nothing prepared, so done must check
        // both.
        Prepared prepared = ok && prepare ? prepare(text) : nullptr;
        // Asked again because prepare may have taken long enough for a stop to arrive meanwhile.
        if (worker_.stopRequested()) return;
        mainQueue_.post([finish = std::move(finish), ok, error = std::move(error), prepared = std::move(prepared)] {
            finish(ok, error, prepared);
        });
    });
}

// The fallback is tried only when the file is absent from the first folder. One that is there but
// cannot be read, or is over the size limit, is reported instead of being hidden by another copy.
// An empty fallbackDir_ turns the second try off.
bool DesktopPackagedFiles::readOnWorker(const std::string& name, std::string& text, std::string& error) const {
    ReadResult result = readFile(fs::path(primaryDir_) / name, text, error);
    if (result == ReadResult::Missing && !fallbackDir_.empty()) result = readFile(fs::path(fallbackDir_) / name, text, error);
    // Reached after the last try, so the message names each folder that was searched.
    if (result == ReadResult::Missing)
        error = "not found in " + primaryDir_ + (fallbackDir_.empty() ? std::string() : " or " + fallbackDir_);
    return result == ReadResult::Ok;
}

}  // namespace zembra
