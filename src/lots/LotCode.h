// A lot written as a short code a player can read out, paste into a chat or type by hand, and
// read back. The code holds the lot alone (grid size, each car and its spot, the obstacles),
// never a solution or a budget: whoever receives a lot proves it before playing it.
//
// Format, version 1: a bit string written five bits to a character in the alphabet
// 0123456789ABCDEFGHJKMNPQRSTVWXYZ (no I, L, O or U, so nothing looks like anything else; when
// read, any case is taken, I and L count as 1 and O as 0, and dashes and spaces are ignored).
//   5 bits  version (so the first character is the version, "1")
//   3 bits  grid size - 4 (4 to 8 cells a side)
//   6 bits  which colours have a car, RED first
//   per car, colours in number order: car cell, car angle (2 bits), spot cell, spot angle
//   6 bits  obstacle count, then per obstacle: type - 1 (2 bits), cell, angle (2 bits)
//   zero bits to the next character, then a 15-bit check (three characters) over everything
//   before it.
// A cell is row * size + column in as few bits as the grid needs (6 for 6 x 6 to 8 x 8). A
// 7 x 7 lot with six cars and no obstacles is 26 characters; the code is printed in groups of
// five joined by dashes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelRecord.h"

namespace zembra {

class LotCode {
public:
    static constexpr int VERSION = 1;
    static constexpr int MIN_GRID = 4;
    static constexpr int MAX_GRID = 8;     // the largest lot the game's solver can prove
    static constexpr int MAX_CARS = 6;     // one per colour
    static constexpr int MAX_OBSTACLES = 63;
    // Longer text is refused before it is read: the largest lot there can be is ~140 characters.
    static constexpr std::size_t MAX_TEXT = 400;

    struct Encoded {
        std::string code;   // empty when the lot cannot be written
        std::string error;
    };
    struct Decoded {
        std::optional<LevelRecord> lot;   // cars and targets in colour order, budget 0
        std::string error;                // a sentence for the player when there is no lot
    };

    static Encoded encode(const LevelRecord& lot);
    static Decoded decode(std::string_view text);

    // A bit string as a code: padded, checked and grouped. encode's last step; also how a test
    // writes a code the encoder would never make.
    static std::string seal(std::vector<bool> bits);

    // Why a lot cannot be held (off the grid, overlapping, too many pieces, a car without its
    // spot...), or empty. encode and decode both apply it.
    static std::string problemWith(const LevelRecord& lot);
    // The same for a lot still being laid out: only pieces off the grid, on one another, of no
    // known kind or beyond what a lot holds; a car may still lack its spot, or a spot its car.
    static std::string placementProblem(const LevelRecord& lot);

private:
    static std::string check(const LevelRecord& lot, bool complete);
};

}  // namespace zembra
