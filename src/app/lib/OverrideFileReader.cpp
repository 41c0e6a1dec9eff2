/*
 * Looks each name up in a map of replacement paths, reads the file found there, and hands names
 * without an entry to the inner reader.
 */
#include "app/lib/OverrideFileReader.h"

#include <fstream>
#include <sstream>

namespace zembra {

void OverrideFileReader::readPackagedFile(const std::string& name,
                                          std::function<void(bool, const std::string&, const std::string&)> done) {
    auto it = paths_.find(name);
    if (it == paths_.end()) {
        inner_->readPackagedFile(name, std::move(done));
        return;
    }
    std::ifstream in(it->second, std::ios::binary);
    if (!in) {
        queue_.post([done = std::move(done), path = it->second] { done(false, "", "cannot read " + path); });
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The closure owns the text and the callback, so it needs nothing from this call's locals.
    queue_.post([done = std::move(done), body = text.str()] { done(true, body, ""); });
}

}  // namespace zembra
