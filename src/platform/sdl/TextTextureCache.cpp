/*
 * Renders strings into SDL textures on demand and keeps them for reuse, keyed by text, pixel size,
 * boldness and colour. A hit moves its node to the front of a list; a miss renders and uploads the
 * text, adds a front node, then trims from the back. The list nodes hold the textures, while the
 * index and byte total mirror the list, so all three must change together. A returned pointer
 * refers into a node and lasts only until that node is evicted or cleared.
 */
#include "platform/sdl/TextTextureCache.h"

#include <functional>

namespace zembra {

namespace {
// A text that cannot be rendered is usually retried every frame; its log line is not.
constexpr std::size_t MAX_FAILURES_LOGGED = 8;
}  // namespace

std::size_t TextTextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= (static_cast<std::size_t>(k.size) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    // The shift frees the low bit for bold: bold 0xFF0000 becomes 0x1FE0001.
    h ^= (static_cast<std::size_t>(k.rgb) << 1 | (k.bold ? 1u : 0u)) + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h;
}

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts, LogSink log)
    : renderer_(renderer), fonts_(std::move(fonts)), log_(std::move(log)) {}

TextTextureCache::~TextTextureCache() { clear(); }

void TextTextureCache::clear() {
    for (Node& n : lru_)
        if (n.entry.texture != nullptr) SDL_DestroyTexture(n.entry.texture);
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

void TextTextureCache::evict() {
    while (!lru_.empty() && (lru_.size() > MAX_ENTRIES || bytes_ > MAX_BYTES)) {
        Node& last = lru_.back();
        // Must match the sum added in get(): a 200 by 20 texture counts as 16000 bytes.
        bytes_ -= static_cast<std::size_t>(last.entry.width) * static_cast<std::size_t>(last.entry.height) * 4;
        if (last.entry.texture != nullptr) SDL_DestroyTexture(last.entry.texture);
        // Erase before popping, since last.key lives in the node.
        index_.erase(last.key);
        lru_.pop_back();
    }
}

const TextTextureCache::Entry* TextTextureCache::get(const std::string& text, int pixelSize, bool bold,
                                                     std::uint32_t rgb) {
    if (text.empty() || renderer_ == nullptr || !fonts_ || pixelSize <= 0) return nullptr;
    // The top byte is dropped, so 0xFF102030 and 0x102030 share an entry.
    Key key{text, pixelSize, bold, rgb & 0xFFFFFF};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing relinks the node without copying it, so the iterator stored in the index stays
        // valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &lru_.front().entry;
    }
    ++misses_;
    TTF_Font* font = fonts_->face(pixelSize, bold);
    if (font == nullptr) return nullptr;
    const SDL_Color colour{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                           static_cast<Uint8>(rgb & 0xFF), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (surface == nullptr) {
        // Failures are not cached, and both kinds share this counter.
        if (failures_++ < MAX_FAILURES_LOGGED)
            logTo(log_, "text: cannot render \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        if (failures_++ < MAX_FAILURES_LOGGED)
            logTo(log_, "text: cannot make a texture for \"" + text + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    lru_.push_front({std::move(key), {texture, w, h}});
    // The key was moved into the node, so it is read from there.
    index_.emplace(lru_.front().key, lru_.begin());
    bytes_ += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    evict();
    // The new entry is the most recent, so eviction never takes it.
    return &lru_.front().entry;
}

}  // namespace zembra
