// Asynchronous read of a file packaged with the game, by its name (the level file's, say).
// The completion arrives later on the main thread with the whole text, or ok false and an
// error saying what went wrong. A read may also be prepared (parsed, say) on the reading thread,
// so the main thread gets the finished result instead of the work.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zembra {

class FileReader {
public:
    virtual ~FileReader() = default;

    virtual void readPackagedFile(const std::string& name,
                                  std::function<void(bool ok, const std::string& text, const std::string& error)> done) = 0;

    // What prepare made of the text, opaque to the reader; empty when the read failed.
    using Prepared = std::shared_ptr<void>;
    using PrepareFn = std::function<Prepared(const std::string& text)>;
    using PreparedDone = std::function<void(bool ok, const std::string& error, Prepared prepared)>;

    // Reads the file and runs prepare on its text, on the reading thread where the reader has
    // one (prepare must then touch nothing the main thread uses), then answers on the main
    // thread. A reader without a thread of its own prepares on the main thread, just before done.
    virtual void readAndPrepare(const std::string& name, PrepareFn prepare, PreparedDone done) {
        readPackagedFile(name, [prepare = std::move(prepare), done = std::move(done)](bool ok, const std::string& text,
                                                                                      const std::string& error) {
            Prepared prepared = ok && prepare ? prepare(text) : nullptr;
            if (done) done(ok, error, std::move(prepared));
        });
    }
};

}  // namespace zembra
