// Asynchronous read of a file packaged with the game, by its name (the level file's, say).
// The completion arrives later on the main thread with the whole text, or ok false and an
// error saying what went wrong.
#pragma once

#include <functional>
#include <string>

namespace zembra {

class FileReader {
public:
    virtual ~FileReader() = default;

    virtual void readPackagedFile(const std::string& name,
                                  std::function<void(bool ok, const std::string& text, const std::string& error)> done) = 0;
};

}  // namespace zembra
