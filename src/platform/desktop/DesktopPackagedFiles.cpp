/*
 * Looks a name up in two folders on a worker thread and hands the outcome to the caller through
 * the main queue. readPackagedFile checks the name, then queues a job that tries the primary
 * folder and, only if the file is missing there, the fallback. readFile does the blocking work and
 * tells a missing file from one that exists but cannot be used, which is what decides whether the
 * second folder is tried.
 */
#include "platform/desktop/DesktopPackagedFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "BuildConfig.h"

namespace zembra {

namespace {

namespace fs = std::filesystem;

bool isPlainName(const std::string& name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "../a", while
    // "level.json" passes.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const fs::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A status error counts as missing too, so the caller still tries the fallback folder.
    if (ec || !fs::exists(status)) return ReadResult::Missing;
    if (!fs::is_regular_file(status)) {
        error = path.string() + " is not a regular file";
        return ReadResult::Failed;
    }
    const auto size = fs::file_size(path, ec);
    if (!ec && size > DesktopPackagedFiles::MAX_FILE_BYTES) {
        error = path.string() + " is too large (" + std::to_string(size) + " bytes)";
        return ReadResult::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return ReadResult::Failed;
    }
    // Read at its size in one go: a growing buffer would copy the file several times and
    // leave it in an allocation up to twice as large.
    text.resize(ec ? 0 : static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grew since it was measured is read to its end, within the limit.
    char more[4096];
    // A full first read leaves the stream good, so this loop also runs for an unchanged file and
    // ends at once on end of file. The text can pass the limit by at most one 4096-byte block
    // before the check below refuses it.
    while (in && text.size() <= DesktopPackagedFiles::MAX_FILE_BYTES) {
        in.read(more, sizeof more);
        text.append(more, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "cannot read " + path.string();
        return ReadResult::Failed;
    }
    if (text.size() > DesktopPackagedFiles::MAX_FILE_BYTES) {
        error = path.string() + " is too large (over " + std::to_string(DesktopPackagedFiles::MAX_FILE_BYTES) + " bytes)";
        return ReadResult::Failed;
    }
    return ReadResult::Ok;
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
    // Captures copies rather than this, because the posted callback may run after this object is
    // gone.
    auto finish = [log, name, done = std::move(done)](bool ok, const std::string& text, const std::string& error) {
        if (!ok && log) log->write("packaged file " + name + ": " + error);
        if (done) done(ok, text, error);
    };
    if (!isPlainName(name)) {
        // The refusal is posted as well, so the caller hears of it by the same route as a read
        // result.
        mainQueue_.post([finish = std::move(finish)] { finish(false, {}, "refused: not a plain file name"); });
        return;
    }
    worker_.post([this, name, finish = std::move(finish)]() mutable {
        std::string text, error;
        bool ok = false;
        ReadResult result = readFile(fs::path(primaryDir_) / name, text, error);
        // A file that is present but unreadable or too large is reported, not hidden by a fallback
        // copy.
        if (result == ReadResult::Missing && !fallbackDir_.empty())
            result = readFile(fs::path(fallbackDir_) / name, text, error);
        if (result == ReadResult::Ok)
            ok = true;
        else if (result == ReadResult::Missing)
            error = "not found in " + primaryDir_ + (fallbackDir_.empty() ? std::string() : " or " + fallbackDir_);
        // Once a stop is requested the result is dropped and done is not called.
        if (worker_.stopRequested()) return;
        mainQueue_.post([finish = std::move(finish), ok, text = std::move(text), error = std::move(error)] {
            finish(ok, text, error);
        });
    });
}

}  // namespace zembra
