/*
 * A request resolves its name to a path, reads the file at once and posts the text or an error to
 * the queue. Names given to mapName are looked up first; others must pass isPlainName before being
 * joined to the folder. The posted closure owns its data, so this object may be gone by the drain.
 */
#include "platform/headless/HeadlessPackagedFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zembra {

HeadlessPackagedFiles::HeadlessPackagedFiles(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                             std::string directory)
    : queue_(queue), recorder_(std::move(recorder)), directory_(std::move(directory)) {}

bool HeadlessPackagedFiles::isPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    // Whole path parts are compared, so "a/../b" is refused while "a/..b" and subfolders such as
    // "levels/one.js" are allowed.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

bool HeadlessPackagedFiles::readFile(const std::string& path, std::string& text, std::string& error) const {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "packaged file not found: " + path;
        return false;
    }
    // Folders and special files such as pipes stop here, since reading a pipe could block.
    if (!std::filesystem::is_regular_file(status)) {
        error = "packaged file is not a regular file: " + path;
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MAX_FILE_BYTES) {
        // The error code is tested first because the size means nothing when the query failed. A
        // file of exactly MAX_FILE_BYTES is accepted.
        error = ec ? "cannot size packaged file " + path + ": " + ec.message()
                   : "packaged file too large (" + std::to_string(size) + " bytes): " + path;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open packaged file " + path;
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error in packaged file " + path;
        text.clear();
        return false;
    }
    return true;
}

void HeadlessPackagedFiles::readPackagedFile(
    const std::string& name, std::function<void(bool ok, const std::string& text, const std::string& error)> done) {
    if (recorder_) recorder_->record("files.read", name);
    bool ok = false;
    std::string text;
    std::string error;
    const auto it = overrides_.find(name);
    if (it != overrides_.end()) {
        // A mapped path is used as given, so it may be absolute or lie outside the folder.
        ok = readFile(it->second, text, error);
    } else if (!isPlainName(name)) {
        error = "refused packaged file name \"" + name + "\" (must be a plain name inside the data folder)";
    } else {
        // Joining an absolute path would discard the folder, which is one reason isPlainName
        // rejects a leading slash.
        ok = readFile((std::filesystem::path(directory_) / name).string(), text, error);
    }
    if (!done) return;
    queue_.post([done = std::move(done), ok, text = std::move(text), error = std::move(error)] { done(ok, text, error); });
}

}  // namespace zembra
