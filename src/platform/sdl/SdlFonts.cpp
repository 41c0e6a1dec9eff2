#include "platform/sdl/SdlFonts.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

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
        return;
    }
    ttfReady_ = true;
    regularPath_ = firstReadable(regularPaths);
    boldPath_ = firstReadable(boldPaths);
    if (regularPath_.empty()) {
        regularPath_ = boldPath_;
        std::string tried;
        for (const std::string& p : regularPaths) tried += (tried.empty() ? "" : ", ") + p;
        logTo(log_, "fonts: no regular font found (tried " + tried + ")" +
                        (boldPath_.empty() ? "; text will not be drawn" : "; using the bold face"));
    }
    if (boldPath_.empty()) boldPath_ = regularPath_;
}

SdlFonts::~SdlFonts() {
    for (Face& f : faces_) TTF_CloseFont(f.font);
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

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
    const int size = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->size == size && it->bold == bold) {
            faces_.splice(faces_.begin(), faces_, it);
            return faces_.front().font;
        }
    }
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        logTo(log_, "fonts: cannot open " + path + " at " + std::to_string(size) + " px: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces_.push_front({size, bold, font});
    while (static_cast<int>(faces_.size()) > MAX_OPEN_FACES) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return font;
}

}  // namespace zembra
