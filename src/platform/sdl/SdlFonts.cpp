/*
 * Chooses a regular and a bold file at construction and loads their bytes; each weight's face is
 * opened on its first request and resized by later ones. The open faces read straight from the
 * loaded bytes, so those must outlive them. Faces and their current sizes are shared state without
 * a lock, so calls to face() must not overlap.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zembra {

std::vector<std::string> SdlFonts::defaultRegularPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans.ttf", "data/fonts/DejaVuSans.ttf"};
}

std::vector<std::string> SdlFonts::defaultBoldPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "data/fonts/DejaVuSans-Bold.ttf"};
}

SdlFonts::SdlFonts(LogSink log) : SdlFonts(defaultRegularPaths(), defaultBoldPaths(), std::move(log)) {}

SdlFonts::SdlFonts(std::vector<std::string> regularPaths, std::vector<std::string> boldPaths, LogSink log)
    : log_(std::move(log)) {
    if (TTF_Init() != 0) {
        logTo(log_, std::string("fonts: TTF_Init failed: ") + TTF_GetError() + "; text will not be drawn");
        // Both paths are still empty here, so available() is false and face() gives null.
        return;
    }
    ttfReady_ = true;
    regularPath_ = firstReadable(regularPaths);
    boldPath_ = firstReadable(boldPaths);
    if (regularPath_.empty()) {
        // Either weight can stand in for the other. If neither was found this stays empty, which
        // is what available() tests.
        regularPath_ = boldPath_;
        std::string tried;
        for (const std::string& p : regularPaths) tried += (tried.empty() ? "" : ", ") + p;
        logTo(log_, "fonts: no regular font found (tried " + tried + ")" +
                        (boldPath_.empty() ? "; text will not be drawn" : "; using the bold face"));
    }
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (!regularPath_.empty()) regularFile_ = mapFile(regularPath_);
    // Equal paths mean one file serves both weights: it is loaded once, and boldFile_ stays empty.
    if (!boldPath_.empty() && boldPath_ != regularPath_) boldFile_ = mapFile(boldPath_);
}

SdlFonts::~SdlFonts() {
    // Faces go first, since they still read the loaded bytes, and TTF_Quit last, since closing a
    // font needs the library running.
    for (Face* f : {&regular_, &bold_})
        if (f->font != nullptr) TTF_CloseFont(f->font);
    unmap(regularFile_);
    unmap(boldFile_);
    if (ttfReady_) TTF_Quit();
}

// Gives an empty Mapped when the file cannot be opened, is empty, is not a regular file or exceeds
// 64 MiB; face() then opens it by path instead.
SdlFonts::Mapped SdlFonts::mapFile(const std::string& path) {
    Mapped m;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return m;
    struct stat st {};
    // A font is a few hundred kilobytes; anything far larger is not one worth holding.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= 64 * 1024 * 1024) {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            // The mapping stays valid after the descriptor is closed below.
            m = {p, size, true};
        } else if (void* buffer = std::malloc(size)) {
            // No mapping here (some file systems): one read of the whole file does as well.
            std::size_t got = 0;
            // One read may return fewer bytes than asked for, so it repeats from where it stopped.
            // An error or an early end leaves got below size, and the partial buffer is freed
            // rather than used.
            while (got < size) {
                const ssize_t n = ::read(fd, static_cast<char*>(buffer) + got, size - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            if (got == size) m = {buffer, size, false};
            else std::free(buffer);
        }
    }
    ::close(fd);
    return m;
}

void SdlFonts::unmap(Mapped& m) {
    if (m.data == nullptr) return;
    if (m.mapped) ::munmap(m.data, m.size);
    else std::free(m.data);
    // Clearing the record makes a second call on it do nothing.
    m = {};
}

// Opening is the only test made here; a readable file that is not a font shows up later, when
// face() fails to open it.
std::string SdlFonts::firstReadable(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
            std::fclose(f);
            return p;
        }
    }
    return {};
}

TTF_Font* SdlFonts::face(int pixelSize, bool bold) {
    if (!ttfReady_ || regularPath_.empty()) return nullptr;
    // A request for 0 becomes 1 and one for 900 becomes 512.
    const int size = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    Face& face = bold ? bold_ : regular_;
    if (face.font == nullptr) {
        // A failed open is final for this weight, whatever size is asked for next, so it is logged
        // once.
        if (face.failed) return nullptr;
        const std::string& path = bold ? boldPath_ : regularPath_;
        // The bold face shares the regular file's mapping when it falls back to that file.
        const Mapped& file = bold && boldPath_ != regularPath_ ? boldFile_ : regularFile_;
        if (file.data != nullptr) {
            // The bytes are read in place, not copied. The cast to int cannot overflow, as mapFile
            // takes at most 64 MiB.
            SDL_RWops* rw = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
            // The 1 makes SDL_ttf close rw itself, also when opening fails; the bytes behind it
            // stay owned by this class.
            face.font = rw != nullptr ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        } else {
            face.font = TTF_OpenFont(path.c_str(), size);
        }
        if (face.font == nullptr) {
            face.failed = true;
            logTo(log_, "fonts: cannot open " + path + " at " + std::to_string(size) + " px: " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.size = size;
    }
    // One face per weight, set to the size asked for: a face of its own for every size would
    // pay the hinter's study of the whole font again for each, and its memory.
    if (face.size != size) {
        // On failure face.size keeps its old value, so the next request for this size tries again.
        if (TTF_SetFontSize(face.font, size) != 0) {
            logTo(log_, "fonts: cannot set " + std::to_string(size) + " px: " + TTF_GetError());
            return nullptr;
        }
        face.size = size;
    }
    return face.font;
}

}  // namespace zembra
