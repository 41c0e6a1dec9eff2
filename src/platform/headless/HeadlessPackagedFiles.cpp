/*
 * Turns a packaged file name into a path, reads that file at once through BoundedFile and posts
 * the outcome to the main queue. A name mapped in overrides_ goes straight to its own path, while
 * any other name must pass isPlainName before it is joined to directory_. A refused name and a
 * failed read reach the caller the same way, as ok false with a message in error.
 */
#include "platform/headless/HeadlessPackagedFiles.h"

#include <filesystem>

#include "platform/headless/BoundedFile.h"

namespace zembra {

HeadlessPackagedFiles::HeadlessPackagedFiles(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                             std::string directory)
    : queue_(queue), recorder_(std::move(recorder)), directory_(std::move(directory)) {}

bool HeadlessPackagedFiles::isPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    // Whole path components are compared, so "a..b.js" passes while "levels/../x.js" does not.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

bool HeadlessPackagedFiles::readFile(const std::string& path, std::string& text, std::string& error) const {
    std::string why;
    switch (BoundedFile::read(path, MAX_FILE_BYTES, text, why)) {
        case BoundedFile::Result::Read: return true;
        case BoundedFile::Result::Missing: error = "packaged file not found: " + path; return false;
        case BoundedFile::Result::Refused: break;
    }
    error = "cannot read packaged file " + path + ": " + why;
    return false;
}

void HeadlessPackagedFiles::readPackagedFile(
    const std::string& name, std::function<void(bool ok, const std::string& text, const std::string& error)> done) {
    if (recorder_) recorder_->record("files.read", name);
    bool ok = false;
    std::string text;
    std::string error;
    const auto it = overrides_.find(name);
    if (it != overrides_.end()) {
        ok = readFile(it->second, text, error);
    } else if (!isPlainName(name)) {
        error = "refused packaged file name \"" + name + "\" (must be a plain name inside the data folder)";
    } else {
        ok = readFile((std::filesystem::path(directory_) / name).string(), text, error);
    }
    if (!done) return;
    // The task owns the callback and the strings and holds no pointer to this object, so the
    // answer still arrives if the reader is destroyed before the drain.
    queue_.post([done = std::move(done), ok, text = std::move(text), error = std::move(error)] { done(ok, text, error); });
}

}  // namespace zembra
