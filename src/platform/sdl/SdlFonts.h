// The game's one typeface (DejaVu Sans, regular and bold) opened through SDL_ttf at the pixel
// sizes the renderer asks for. Each file is mapped into memory once and every face reads from
// the mapping: a face opened on the file itself costs two system calls (seek and read) for each
// table and glyph it touches, thousands in the first frame. Opening a face still costs a glyph
// cache, so the open faces are kept, the least recently used closed past a small limit. When no font file can be
// found it says so once in the log and every request gives null: text then simply does not draw,
// and metrics fall back to their approximation.
#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "runtime/time/LogSink.h"

namespace zembra {

class SdlFonts {
public:
    static constexpr int MAX_OPEN_FACES = 16;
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

    // A face at a pixel size (clamped to 1..MAX_PIXEL_SIZE); null when no font file works. A
    // missing bold file falls back to the regular one. The pointer stays valid until the next call.
    TTF_Font* face(int pixelSize, bool bold);
    bool available() const { return !regularPath_.empty(); }
    const std::string& regularPath() const { return regularPath_; }
    const std::string& boldPath() const { return boldPath_; }

private:
    struct Face {
        int size;
        bool bold;
        TTF_Font* font;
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
    std::list<Face> faces_;   // most recently used first
};

}  // namespace zembra
