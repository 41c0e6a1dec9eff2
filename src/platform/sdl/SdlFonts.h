// The game's one typeface (DejaVu Sans, regular and bold) through SDL_ttf, one face per weight
// set to the pixel size each request asks for (it draws and measures exactly as a face opened at
// that size). Each file is mapped into memory once and the faces read from the mapping: a face
// opened on the file itself costs a seek and a read for each table and glyph it touches,
// thousands in the first frame. When no font file can be found it says so once in the log and
// every request gives null: text then simply does not draw, and metrics fall back to their
// approximation.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/time/LogSink.h"

namespace zembra {

class SdlFonts {
public:
    static constexpr int MAX_PIXEL_SIZE = 512;

    // The font files tried, in order, when none is given.
    static std::vector<std::string> defaultRegularPaths();
    static std::vector<std::string> defaultBoldPaths();

    // Initialises SDL_ttf (reference counted, so several owners are fine).
    explicit SdlFonts(LogSink log = {});
    SdlFonts(std::vector<std::string> regularPaths, std::vector<std::string> boldPaths, LogSink log = {});
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The face of a weight set to a pixel size (clamped to 1..MAX_PIXEL_SIZE); null when no font
    // file works. A missing bold file falls back to the regular one. The face is set to its size
    // until the next call: use it before asking again.
    TTF_Font* face(int pixelSize, bool bold);
    bool available() const { return !regularPath_.empty(); }
    const std::string& regularPath() const { return regularPath_; }
    const std::string& boldPath() const { return boldPath_; }

private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;          // the size it is set to now
        bool failed = false;   // said once in the log
    };

    // A font file held read-only in memory for the faces opened on it.
    struct Mapped {
        void* data = nullptr;
        std::size_t size = 0;
        bool mapped = false;   // by mmap; otherwise read into an allocation
    };

    static std::string firstReadable(const std::vector<std::string>& paths);
    static Mapped mapFile(const std::string& path);
    static void unmap(Mapped& m);

    LogSink log_;
    bool ttfReady_ = false;
    std::string regularPath_;
    std::string boldPath_;
    Mapped regularFile_;
    Mapped boldFile_;
    Face regular_;
    Face bold_;
};

}  // namespace zembra
