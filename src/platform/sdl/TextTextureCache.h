// Rendered lines of text as textures, keyed by (text, pixel size, bold, colour) and kept in a
// least-recently-used list under a count and a byte budget. Rendering a line with SDL_ttf costs
// far more than drawing it, and the game's labels rarely change, so nearly every frame is hits.
// Alpha is not part of the key: the renderer applies it as the texture's alpha modulation.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlFonts.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class TextTextureCache {
public:
    static constexpr std::size_t MAX_ENTRIES = 512;
    static constexpr std::size_t MAX_BYTES = 48u * 1024 * 1024;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;    // pixels
        int height = 0;
    };

    TextTextureCache(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts, LogSink log = {});
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of one line; null for empty text, a missing font or a failed render (logged).
    const Entry* get(const std::string& text, int pixelSize, bool bold, std::uint32_t rgb);
    void clear();

    std::size_t size() const { return lru_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t misses() const { return misses_; }

private:
    struct Key {
        std::string text;
        int size;
        bool bold;
        std::uint32_t rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Node {
        Key key;
        Entry entry;
    };

    void evict();

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFonts> fonts_;
    LogSink log_;
    std::list<Node> lru_;   // most recent first
    std::unordered_map<Key, std::list<Node>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0;
    std::size_t misses_ = 0;
    std::size_t failures_ = 0;
};

}  // namespace zembra
