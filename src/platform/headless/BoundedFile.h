// Reads a file from outside the game (a store, a level file, a script) without trusting it: only
// a regular file is read, at most a stated size, opened without blocking so a FIFO or a device
// in its place is refused at once instead of waiting for a writer or reading without end, and a
// read that fails (a failing disk, /proc/self/mem) is an answer with its reason, never a throw.
#pragma once

#include <cstddef>
#include <string>

namespace zembra {

class BoundedFile {
public:
    enum class Result { Read, Missing, Refused };

    // The whole file into out; Missing when nothing is there, Refused with the reason in error
    // for anything else that is not a regular file of at most cap bytes that reads whole.
    static Result read(const std::string& path, std::size_t cap, std::string& out, std::string& error);
    // The size cap as a reader says it ("4 MiB", "600 bytes").
    static std::string sizeText(std::size_t bytes);
    // What a file of this mode is, for a line saying why it was not read ("a FIFO").
    static const char* kindOf(unsigned int mode);
};

}  // namespace zembra
