/*
 * Recognises a picture by its leading magic bytes, then takes width and height from fixed header
 * positions or from a short walk over length-prefixed blocks. read() picks the format and hands
 * JPEG, GIF and WebP to a helper each; a helper's false becomes the reason text. The byte readers
 * check no bounds, so the format code compares the string's size with the last byte it needs
 * before calling them.
 */
#include "platform/sdl/PictureSize.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zembra {

namespace {

// The casts matter: where char is signed, a byte such as 0xFF would widen to -1 and spoil the
// higher bits. Bytes 01 2C give 300.
std::uint32_t be16(const std::string& b, std::size_t at) {
    return (static_cast<std::uint8_t>(b[at]) << 8) | static_cast<std::uint8_t>(b[at + 1]);
}
std::uint32_t be32(const std::string& b, std::size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
std::uint32_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t le24(const std::string& b, std::size_t at) { return le16(b, at) | (static_cast<std::uint8_t>(b[at + 2]) << 16); }
std::uint32_t le32(const std::string& b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// The size test must come first, since compare() throws when its start lies past the end of the
// string.
bool startsWith(const std::string& b, std::size_t at, const char* magic, std::size_t n) {
    return b.size() >= at + n && b.compare(at, n, magic, n) == 0;
}

bool jpegSize(const std::string& b, long& w, long& h) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<std::uint8_t>(b[at]) != 0xFF) return false;
        const auto marker = static_cast<std::uint8_t>(b[at + 1]);
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {   // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;   // the image data came before any frame
        // The length counts its own two bytes but not the marker, so less than 2 is malformed and
        // the next segment lies 2 + length further on: from 2 with length 16, at 20.
        const std::uint32_t length = be16(b, at + 2);
        if (length < 2) return false;
        // C4, C8 and CC fall inside the range but are not frame headers, so their bytes hold no
        // size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            // A frame header gives the height before the width, after one byte of sample
            // precision.
            h = be16(b, at + 5);
            w = be16(b, at + 7);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

// The larger of the logical screen and the first frame (a frame may claim more than the screen).
bool gifSize(const std::string& b, long& w, long& h) {
    if (b.size() < 13) return false;
    w = le16(b, 6);
    h = le16(b, 8);
    std::size_t at = 13;
    const auto flags = static_cast<std::uint8_t>(b[10]);
    // The low three bits give the table's size: 7 means 256 colours of 3 bytes, so the blocks
    // start at 13 + 768 = 781.
    if (flags & 0x80) at += 3u * (1u << ((flags & 7) + 1));   // global colour table
    while (at < b.size()) {
        const auto block = static_cast<std::uint8_t>(b[at]);
        if (block == 0x2C) {   // image descriptor
            if (at + 9 > b.size()) return false;
            // The frame's offset counts too: on a screen 100 wide, a frame 120 wide placed at 20
            // gives 140.
            w = std::max<long>(w, le16(b, at + 1) + le16(b, at + 5));
            h = std::max<long>(h, le16(b, at + 3) + le16(b, at + 7));
            return true;
        }
        if (block != 0x21 || at + 2 > b.size()) return false;   // only extensions come before it
        // Past the introducer and label, an extension is a chain of sub-blocks, each led by its
        // length; a zero length ends it.
        at += 2;
        while (at < b.size() && b[at] != 0) at += 1 + static_cast<std::uint8_t>(b[at]);
        ++at;
    }
    return false;
}

bool webpSize(const std::string& b, long& w, long& h) {
    if (startsWith(b, 12, "VP8 ", 4) && b.size() >= 30) {
        if (!startsWith(b, 23, "\x9d\x01\x2a", 3)) return false;
        // Only the low 14 bits are the size; the top two are a scaling hint.
        w = le16(b, 26) & 0x3FFF;
        h = le16(b, 28) & 0x3FFF;
        return true;
    }
    if (startsWith(b, 12, "VP8L", 4) && b.size() >= 25) {
        if (static_cast<std::uint8_t>(b[20]) != 0x2F) return false;
        // Two 14-bit fields, each holding the size less one: a stored 299 means 300.
        const std::uint32_t bits = le32(b, 21);
        w = static_cast<long>(bits & 0x3FFF) + 1;
        h = static_cast<long>((bits >> 14) & 0x3FFF) + 1;
        return true;
    }
    if (startsWith(b, 12, "VP8X", 4) && b.size() >= 30) {
        w = static_cast<long>(le24(b, 24)) + 1;
        h = static_cast<long>(le24(b, 27)) + 1;
        return true;
    }
    return false;
}

}  // namespace

const char* PictureSize::name(Kind kind) {
    switch (kind) {
        case Kind::Png: return "PNG";
        case Kind::Jpeg: return "JPEG";
        case Kind::Gif: return "GIF";
        case Kind::Bmp: return "BMP";
        case Kind::Webp: return "WebP";
    }
    return "?";
}

// Use out only after true: a failed read may already have set its kind and part of its size.
bool PictureSize::read(const std::string& b, PictureSize& out, std::string& why) {
    bool sized = false;
    if (startsWith(b, 0, "\x89PNG\r\n\x1a\n", 8)) {
        out.kind = Kind::Png;
        sized = startsWith(b, 12, "IHDR", 4) && b.size() >= 24;
        if (sized) {
            out.width = be32(b, 16);
            out.height = be32(b, 20);
        }
    } else if (startsWith(b, 0, "\xFF\xD8", 2)) {
        out.kind = Kind::Jpeg;
        sized = jpegSize(b, out.width, out.height);
    } else if (startsWith(b, 0, "GIF87a", 6) || startsWith(b, 0, "GIF89a", 6)) {
        out.kind = Kind::Gif;
        sized = gifSize(b, out.width, out.height);
    } else if (startsWith(b, 0, "BM", 2) && b.size() >= 26) {
        out.kind = Kind::Bmp;
        sized = true;
        // A 12-byte info header is the old form with 16-bit sizes; the others are read as signed
        // 32-bit, where a negative height only means rows stored top down.
        if (le32(b, 14) == 12) {
            out.width = le16(b, 18);
            out.height = le16(b, 20);
        } else {
            out.width = std::labs(static_cast<long>(static_cast<std::int32_t>(le32(b, 18))));
            out.height = std::labs(static_cast<long>(static_cast<std::int32_t>(le32(b, 22))));
        }
    } else if (startsWith(b, 0, "RIFF", 4) && startsWith(b, 8, "WEBP", 4)) {
        out.kind = Kind::Webp;
        sized = webpSize(b, out.width, out.height);
    } else {
        why = "not a picture of a kind whose size can be read before decoding (PNG, JPEG, GIF, BMP, WebP)";
        return false;
    }
    if (!sized) {
        why = std::string("a ") + name(out.kind) + " header that gives no size";
        return false;
    }
    return true;
}

}  // namespace zembra
