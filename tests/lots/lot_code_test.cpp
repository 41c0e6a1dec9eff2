/*
 * Turns lots into typed codes and back, and checks both directions of LotCode. Lots built from
 * small helpers, or the shipped levels, go through encode() and must return unchanged from
 * decode(). Codes that encode() would refuse to write are put together bit by bit and closed with
 * seal(), so that they carry a matching check and reach the later refusals. A failure shows as an
 * empty code or an absent lot together with an error text, and the tests look for a telling part
 * of that text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ShippedLevels.h"
#include "board/LevelFileParser.h"
#include "lots/LotCode.h"

namespace zembra {
namespace {


// The fields run x, y, length, angle, colour, type. A car or spot is two cells long, (x, y) being
// its head; at angle 0 the tail lies one column to the left.
PieceRecord car(const char* colour, int x, int y, int angle) { return {x, y, 2, angle, colour, 0}; }
// The length follows from the type: 3 cells for type 2, 1 for type 3, none for type 4 and 2 for
// the rest. An unknown type such as 5 also gets 2, which lets a test hand one to the encoder.
PieceRecord obstacle(int type, int x, int y, int angle) { return {x, y, type == 2 ? 3 : type == 3 ? 1 : type == 4 ? 0 : 2, angle, "", type}; }

LevelRecord lotOf(int grid, std::vector<PieceRecord> cars, std::vector<PieceRecord> spots,
                  std::vector<PieceRecord> obstacles = {}) {
    LevelRecord lot;
    lot.gridXY = grid;
    lot.cars = std::move(cars);
    lot.targets = std::move(spots);
    lot.obstacles = std::move(obstacles);
    return lot;
}

// Raw fields, most significant bit first, for codes the encoder would never write.
std::vector<bool> bitsOf(std::initializer_list<std::pair<unsigned, int>> fields) {
    // A field {5, 3} gives the bits 1, 0, 1. Bits of the value above its width are dropped, so the
    // width must be large enough to hold it.
    std::vector<bool> bits;
    for (const auto& [value, width] : fields)
        for (int k = width - 1; k >= 0; --k) bits.push_back(((value >> k) & 1U) != 0);
    return bits;
}

// Cars and spots may come back from a code in another order than the level file has, so both sides
// are sorted before they are compared. Colours are unique within a lot, which makes the result the
// same on every run.
void sortByColour(std::vector<PieceRecord>& pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const PieceRecord& a, const PieceRecord& b) { return a.color < b.color; });
}

TEST(LotCode, EveryShippedLevelComesBackAsItWas) {
    ASSERT_EQ(shippedLevels().size(), 140U);
    for (const LevelRecord& level : shippedLevels()) {
        const LotCode::Encoded encoded = LotCode::encode(level);
        ASSERT_TRUE(encoded.error.empty()) << level.name << ": " << encoded.error;
        const LotCode::Decoded decoded = LotCode::decode(encoded.code);
        ASSERT_TRUE(decoded.lot) << level.name << ": " << decoded.error;
        // Copies are sorted, not the shared level. Obstacles are left as they are, so their order
        // has to survive the trip.
        LevelRecord want = level, got = *decoded.lot;
        for (LevelRecord* l : {&want, &got}) {
            sortByColour(l->cars);
            sortByColour(l->targets);
        }
        EXPECT_EQ(got.gridXY, want.gridXY) << level.name;
        EXPECT_EQ(got.cars, want.cars) << level.name;
        EXPECT_EQ(got.targets, want.targets) << level.name;
        EXPECT_EQ(got.obstacles, want.obstacles) << level.name;
        EXPECT_TRUE(got.solutions.empty());
        EXPECT_EQ(got.bestMoves, 0) << "a code carries no budget";
    }
}

TEST(LotCode, SixCarsOnSevenBySevenFitInAReadableLine) {
    // By the field widths used in redLot below, this lot takes 14 bits of header, 6 times 16 for
    // cars and spots, 6 for the obstacle count and 2 times 10 for obstacles: 136 bits, or 28
    // characters of five bits before the check is added.
    const LevelRecord lot = lotOf(7,
                                  {car("RED", 1, 0, 0), car("BLUE", 3, 0, 0), car("GREEN", 5, 0, 0), car("YELLOW", 1, 6, 0),
                                   car("ORANGE", 3, 6, 0), car("PURPLE", 5, 6, 0)},
                                  {car("RED", 1, 2, 0), car("BLUE", 3, 2, 0), car("GREEN", 5, 2, 0), car("YELLOW", 1, 4, 0),
                                   car("ORANGE", 3, 4, 0), car("PURPLE", 5, 4, 0)},
                                  {obstacle(3, 6, 3, 0), obstacle(1, 1, 3, 0)});
    const std::string code = LotCode::encode(lot).code;
    ASSERT_FALSE(code.empty());
    // Six cars and two obstacles: 31 characters in groups of five.
    EXPECT_LE(code.size() - static_cast<std::size_t>(std::count(code.begin(), code.end(), '-')), 32U) << code;
    // Upper-case letters, digits and dashes only: safe in an address, a chat and by hand.
    for (const char c : code) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-') << code;
    // These four letters are left out of the alphabet because they are easily taken for 1, 0 or V.
    EXPECT_EQ(code.find_first_of("ILOU"), std::string::npos) << code;
}

TEST(LotCode, ReadingForgivesCaseLookAlikesAndSpacing) {
    const std::string code = LotCode::encode(shippedLevels()[0]).code;
    // Spoils the code in ways a reader must undo: each dash becomes two spaces, 1 becomes a small
    // L, 0 becomes a capital O, and other letters go to lower case. Encoding the decoded lot again
    // must give the tidy code.
    std::string typed;
    for (const char c : code) {
        if (c == '-') typed += "  ";
        else if (c == '1') typed += 'l';
        else if (c == '0') typed += 'O';
        else typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const LotCode::Decoded decoded = LotCode::decode(" " + typed + "\n");
    ASSERT_TRUE(decoded.lot) << typed << ": " << decoded.error;
    EXPECT_EQ(LotCode::encode(*decoded.lot).code, code);
}

TEST(LotCode, AnyOneMistypedCharacterIsRefused) {
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // The first and the last shipped level. At each position all 31 other characters are tried,
    // then the character is left out altogether. Dashes are skipped since they carry no data.
    for (const int levelIndex : {0, 139}) {
        const std::string code = LotCode::encode(shippedLevels()[static_cast<std::size_t>(levelIndex)]).code;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code[i] == '-') continue;
            for (const char c : alphabet) {
                if (c == code[i]) continue;
                std::string typo = code;
                typo[i] = c;
                EXPECT_FALSE(LotCode::decode(typo).lot) << typo;
            }
            std::string dropped = code;
            dropped.erase(i, 1);
            EXPECT_FALSE(LotCode::decode(dropped).lot) << dropped;
        }
    }
}

TEST(LotCode, HostileCodesAreRefusedWithAReason) {
    // A 6 x 6 lot: version 1, grid 2 (+4), RED only, car at cell 7 facing right, spot at 20.
    const auto redLot = [](unsigned carCell, unsigned spotCell, std::initializer_list<std::pair<unsigned, int>> tail) {
        // The order of fields is version, grid size less 4, one bit per colour, then cell and
        // angle of the car and of its spot. Cells count along the rows: on a 6 x 6 grid cell 7 is
        // row 1, column 1, and 20 is row 3, column 2. The tail starts with the obstacle count,
        // followed by type less 1, cell and angle for each obstacle.
        std::vector<bool> bits = bitsOf({{1, 5}, {2, 3}, {1, 6}, {carCell, 6}, {0, 2}, {spotCell, 6}, {0, 2}});
        const std::vector<bool> rest = bitsOf(tail);
        bits.insert(bits.end(), rest.begin(), rest.end());
        return LotCode::seal(bits);
    };
    // The unspoiled code must decode, otherwise the refusals below would prove nothing about the
    // change made to it.
    ASSERT_TRUE(LotCode::decode(redLot(7, 20, {{0, 6}})).lot) << LotCode::decode(redLot(7, 20, {{0, 6}})).error;
    const std::string good = redLot(7, 20, {{0, 6}});
    std::string badCheck = good;
    // Picks a character that differs from the present one, whatever that is.
    badCheck.back() = badCheck.back() == 'Z' ? 'Y' : 'Z';
    // The version sits in the first character and is reported ahead of the check, which the
    // altered character would break as well. The sealed cases have a matching check, so their
    // refusal comes from the fields: cell 40 is past 35, a count of 2 has one obstacle behind it,
    // and grid 7 means 11 x 11.
    const struct {
        std::string code;
        std::string says;
    } cases[] = {
        {"", "no code"},
        {"1Q-", "too short"},
        {good.substr(0, 3) + "#" + good.substr(3), "character \"#\""},
        {"2" + good.substr(1), "version 2"},
        {badCheck, "check does not match"},
        {redLot(6, 20, {{0, 6}}), "off the grid"},          // the car's tail in column -1
        {redLot(40, 20, {{0, 6}}), "off the grid"},         // past the last cell
        {redLot(7, 20, {{1, 6}, {2, 2}, {7, 6}, {0, 2}}), "overlap"},   // a block on the car
        {redLot(7, 20, {{2, 6}, {2, 2}, {30, 6}, {0, 2}}), "ends in the middle"},
        {redLot(7, 20, {{0, 6}, {0x3FF, 10}}), "goes on past the end"},
        {LotCode::seal(bitsOf({{1, 5}, {7, 3}, {1, 6}})), "larger than the game can hold"},
        {LotCode::seal(bitsOf({{1, 5}, {2, 3}, {0, 6}, {0, 6}})), "no cars"},
        {std::string(500, '0'), "far too long"},
    };
    for (const auto& c : cases) {
        const LotCode::Decoded decoded = LotCode::decode(c.code);
        EXPECT_FALSE(decoded.lot) << c.code;
        EXPECT_NE(decoded.error.find(c.says), std::string::npos) << c.code << " -> " << decoded.error;
    }
    // A car may start on a spot, as in the level file; two cars may not share a cell.
    EXPECT_TRUE(LotCode::decode(redLot(7, 7, {{0, 6}})).lot);
}

TEST(LotCode, LotsTheGameCannotHoldHaveNoCode) {
    // Each lot has one fault. In the first overlap the BLUE car's tail lands on the RED head at
    // (1, 0); in the second the truck covers columns 3 to 5 of row 4, where the RED spot has
    // columns 3 and 4.
    const struct {
        LevelRecord lot;
        std::string says;
    } cases[] = {
        {lotOf(9, {car("RED", 1, 0, 0)}, {car("RED", 1, 2, 0)}), "outside"},
        {lotOf(6, {car("RED", 1, 0, 0)}, {}), "has no spot"},
        {lotOf(6, {car("RED", 1, 0, 0), car("RED", 1, 3, 0)}, {car("RED", 4, 4, 0)}), "two RED cars"},
        {lotOf(6, {car("RED", 1, 0, 0), car("BLUE", 2, 0, 0)}, {car("RED", 4, 4, 0), car("BLUE", 4, 2, 0)}), "overlap"},
        {lotOf(6, {car("RED", 1, 0, 0)}, {car("RED", 4, 4, 0)}, {obstacle(2, 5, 4, 0)}), "overlap"},
        {lotOf(6, {car("RED", 1, 0, 0)}, {car("RED", 4, 4, 0)}, {obstacle(5, 3, 3, 0)}), "no known kind"},
        {lotOf(6, {car("PINK", 1, 0, 0)}, {car("PINK", 4, 4, 0)}), "unknown colour"},
    };
    for (const auto& c : cases) {
        const LotCode::Encoded encoded = LotCode::encode(c.lot);
        EXPECT_TRUE(encoded.code.empty()) << c.says;
        EXPECT_NE(encoded.error.find(c.says), std::string::npos) << encoded.error;
    }
    // A decoration covers nothing: it may stand under a car.
    EXPECT_FALSE(LotCode::encode(lotOf(6, {car("RED", 1, 0, 0)}, {car("RED", 4, 4, 0)}, {obstacle(4, 1, 0, 0)})).code.empty());
}

}  // namespace
}  // namespace zembra
