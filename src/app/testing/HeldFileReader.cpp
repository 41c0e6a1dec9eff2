/*
 * Stores the callback of a read request, and answer() later hands it the result.
 */
#include "app/testing/HeldFileReader.h"

#include <stdexcept>

namespace zembra {

void HeldFileReader::readPackagedFile(const std::string& name,
                                      std::function<void(bool, const std::string&, const std::string&)> done) {
    recorder_->record("files.read", name);
    done_ = std::move(done);
}

void HeldFileReader::answer(bool ok, const std::string& text, const std::string& error) {
    if (!done_) throw std::logic_error("HeldFileReader: the level file was not asked for");
    // Emptied before the call, so a new request made from inside the callback is not wiped.
    const auto done = std::move(done_);
    done_ = nullptr;
    done(ok, text, error);
}

}  // namespace zembra
