/*
 * Turns a lot into a short typed code and back, and checks that a lot keeps the rules both
 * directions rely on. encode() checks the lot, packs it into bits of fixed widths, and seal() pads
 * them, adds the check and spells them as symbols. decode() runs the same steps backwards and ends
 * with the same lot check, so it returns only lots that encode() would accept. The field order and
 * widths in encode() and decode() must match exactly. Name, move budget and solution are not in
 * the code.
 */
#include "lots/LotCode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/CarColors.h"
#include "board/GridCore.h"
#include "board/GridObstacle.h"

namespace zembra {

namespace {

// A symbol's position is its 5-bit value, so the order is part of the format. I, L, O and U are
// absent; U is refused when typed.
constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int CHECK_BITS = 15;
constexpr int CHECK_CHARS = CHECK_BITS / 5;
constexpr int GROUP = 5;

// The value of a typed character, or -1: either case, I and L read as 1, O as 0.
int symbolValue(char c) {
    // Folding to upper case comes first, so that a small i, l or o also reaches the replacements
    // below.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    const std::size_t at = ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// CRC-15 (polynomial 0x4599) over a bit string: any one or two mistyped neighbouring
// characters change it.
int checkOf(const std::vector<bool>& bits) {
    // Starts at 0, so an empty string gives 0 and leading zero bits leave the value at 0. The
    // single bit 1 gives 0x4599, and a 0 after it gives 0x4EAB.
    std::uint32_t crc = 0;
    for (const bool bit : bits) {
        const bool top = ((crc >> (CHECK_BITS - 1)) & 1U) != (bit ? 1U : 0U);
        crc = (crc << 1) & 0x7FFFU;
        if (top) crc ^= 0x4599U;
    }
    return static_cast<int>(crc);
}

// The fewest bits that can number every cell: 4 for a 4 x 4 grid, 5 for 5 x 5, and 6 for 6 x 6 up
// to 8 x 8. On most sizes some values are left over, such as 49 to 63 on a 7 x 7 grid.
int cellBits(int grid) {
    int bits = 1;
    while ((1 << bits) < grid * grid) ++bits;
    return bits;
}

class BitWriter {
public:
    // Highest bit first, as BitReader::get() expects. Bits of value above width are dropped, so
    // callers must pass values that fit.
    void put(unsigned value, int width) {
        for (int k = width - 1; k >= 0; --k) bits.push_back(((value >> k) & 1U) != 0);
    }
    std::vector<bool> bits;
};

class BitReader {
public:
    explicit BitReader(const std::vector<bool>& bits) : bits_(bits) {}
    // False once the string has run out; the value is then 0.
    bool get(int width, unsigned& out) {
        out = 0;
        // A failed read does not move the position, and nothing is taken in part.
        if (at_ + static_cast<std::size_t>(width) > bits_.size()) return false;
        for (int k = 0; k < width; ++k) out = (out << 1) | (bits_[at_++] ? 1U : 0U);
        return true;
    }
    std::size_t left() const { return bits_.size() - at_; }
    bool restIsZero() const {
        return std::none_of(bits_.begin() + static_cast<std::ptrdiff_t>(at_), bits_.end(), [](bool b) { return b; });
    }

private:
    // Held by reference: the bit string must outlive the reader.
    const std::vector<bool>& bits_;
    std::size_t at_ = 0;
};

// The index is the colour's bit in the code's mask and its place in the piece order, so reordering
// CarColors::ALL would change what existing codes mean.
int colourIndex(const std::string& name) {
    for (std::size_t i = 0; i < CarColors::ALL.size(); ++i)
        if (CarColors::ALL[i] == name) return static_cast<int>(i);
    return -1;
}

std::string describe(const PieceRecord& p, const char* kind) {
    return "the " + p.color + " " + kind;
}

std::string cellText(long long x, long long y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::string LotCode::problemWith(const LevelRecord& lot) { return check(lot, true); }
std::string LotCode::placementProblem(const LevelRecord& lot) { return check(lot, false); }

// Returns the first problem found, or an empty string. With complete false, a lot still being
// built passes: it may have no cars, cars without spots and spots without cars. Grid size, piece
// counts, colours, lengths, bounds and overlaps are checked either way.
std::string LotCode::check(const LevelRecord& lot, bool complete) {
    const int n = lot.gridXY;
    if (n < MIN_GRID || n > MAX_GRID)
        return "a " + std::to_string(n) + " x " + std::to_string(n) + " grid is outside the 4 x 4 to 8 x 8 a lot can have";
    if (complete && lot.cars.empty()) return "the lot has no cars";
    if (lot.cars.size() > static_cast<std::size_t>(MAX_CARS)) return "the lot has more than six cars";
    if (lot.obstacles.size() > static_cast<std::size_t>(MAX_OBSTACLES))
        return "the lot has more than " + std::to_string(MAX_OBSTACLES) + " obstacles";

    // Who covers each cell: a car may stand on a spot, nothing else may share a cell.
    enum Kind { NONE, CAR, SPOT, OTHER };
    struct Use { Kind kind = NONE; std::string who; };
    // Two tables, because one cell may hold a car and a spot at once. Cars go in the first, spots
    // and obstacles in the second.
    std::vector<Use> cars(static_cast<std::size_t>(n * n)), rest(static_cast<std::size_t>(n * n));
    const auto place = [&](const PieceRecord& p, int length, Kind kind, const std::string& who) -> std::string {
        if (p.angle < GridCore::ANGLE_0 || p.angle > GridCore::ANGLE_270) return who + " has no such angle";
        const Cell step = GridCore::trailingStep(p.angle);
        // A length of 0 still runs once, so that a decoration's own cell is tested against the
        // grid edge before the loop ends.
        for (int k = 0; k < std::max(length, 1); ++k) {
            // Wide arithmetic, so that a head cell near the limits of int cannot overflow when the
            // trailing cells are worked out.
            const long long x = static_cast<long long>(p.posX) + step.x * k;
            const long long y = static_cast<long long>(p.posY) + step.y * k;
            if (x < 0 || y < 0 || x >= n || y >= n) return who + " is off the grid at " + cellText(x, y);
            if (length == 0) break;   // a decoration stands on its cell and covers nothing
            const auto i = static_cast<std::size_t>(y * n + x);
            Use& own = kind == CAR ? cars[i] : rest[i];
            const Use& other = kind == CAR ? rest[i] : cars[i];
            const bool carOnSpot = (kind == CAR && other.kind == SPOT) || (kind == SPOT && other.kind == CAR);
            // The piece's own table is looked at first: car on car, or spot or obstacle on either
            // of those. The other table clashes too, unless the pair is a car and a spot. Two
            // obstacles clash through the first test, an obstacle on a car through the second.
            const Use* clash = own.kind != NONE ? &own : other.kind != NONE && !carOnSpot ? &other : nullptr;
            if (clash) return who + " and " + clash->who + " overlap at " + cellText(x, y);
            own = {kind, who};
        }
        return {};
    };
    std::vector<bool> seenCar(CarColors::ALL.size()), seenSpot(CarColors::ALL.size());
    for (const PieceRecord& car : lot.cars) {
        const int c = colourIndex(car.color);
        // The name is cut to 16 characters to keep the message short. Returning here also keeps -1
        // from being used as an index below.
        if (c < 0) return "a car has the unknown colour \"" + car.color.substr(0, 16) + "\"";
        if (seenCar[static_cast<std::size_t>(c)]) return "there are two " + car.color + " cars";
        seenCar[static_cast<std::size_t>(c)] = true;
        if (car.gridLength != 2) return describe(car, "car") + " is not two cells long";
        if (std::string why = place(car, 2, CAR, describe(car, "car")); !why.empty()) return why;
    }
    for (const PieceRecord& spot : lot.targets) {
        const int c = colourIndex(spot.color);
        if (c < 0) return "a spot has the unknown colour \"" + spot.color.substr(0, 16) + "\"";
        if (complete && !seenCar[static_cast<std::size_t>(c)]) return "the " + spot.color + " spot has no car";
        if (seenSpot[static_cast<std::size_t>(c)]) return "there are two " + spot.color + " spots";
        seenSpot[static_cast<std::size_t>(c)] = true;
        if (spot.gridLength != 2) return describe(spot, "spot") + " is not two cells long";
        if (std::string why = place(spot, 2, SPOT, describe(spot, "spot")); !why.empty()) return why;
    }
    // The reverse of the test in the spot loop; together they pair each car with one spot. Every
    // colour here is known, as the car loop returned on any other.
    for (const PieceRecord& car : lot.cars)
        if (complete && !seenSpot[static_cast<std::size_t>(colourIndex(car.color))]) return describe(car, "car") + " has no spot";
    for (std::size_t i = 0; i < lot.obstacles.size(); ++i) {
        const PieceRecord& o = lot.obstacles[i];
        // The kind is tested before lengthForType() is asked for its length.
        if (o.type < GridObstacle::OBSTACLE_1 || o.type > GridObstacle::OBSTACLE_4)
            return "obstacle " + std::to_string(i + 1) + " is of no known kind";
        const std::string who = "obstacle " + std::to_string(i + 1);
        if (std::string why = place(o, GridObstacle::lengthForType(o.type), OTHER, who); !why.empty()) return why;
    }
    return {};
}

LotCode::Encoded LotCode::encode(const LevelRecord& lot) {
    // The packing below relies on this check: colours have an index, cells and angles fit their
    // fields, and both searches by colour find a piece.
    if (std::string why = problemWith(lot); !why.empty()) return {{}, why};
    const int n = lot.gridXY;
    const int cb = cellBits(n);
    BitWriter w;
    w.put(VERSION, 5);
    // The grid is stored as its distance from the smallest size, so 7 x 7 is written as 3.
    w.put(static_cast<unsigned>(n - MIN_GRID), 3);
    unsigned mask = 0;
    for (const PieceRecord& car : lot.cars) mask |= 1U << colourIndex(car.color);
    w.put(mask, 6);
    // Cells are numbered row by row: column 3, row 2 on a 7 x 7 grid is 2 * 7 + 3 = 17, which
    // decode() splits again into 17 % 7 = 3 and 17 / 7 = 2.
    const auto cellOf = [n](const PieceRecord& p) { return static_cast<unsigned>(p.posY * n + p.posX); };
    // Cars and spots go out in colour order, whatever their order in the lot, so the mask alone
    // tells the reader whose pieces follow. A decoded lot has them in that order too.
    for (std::size_t c = 0; c < CarColors::ALL.size(); ++c) {
        if ((mask & (1U << c)) == 0) continue;
        const auto same = [&](const PieceRecord& p) { return p.color == CarColors::ALL[c]; };
        const PieceRecord& car = *std::find_if(lot.cars.begin(), lot.cars.end(), same);
        const PieceRecord& spot = *std::find_if(lot.targets.begin(), lot.targets.end(), same);
        w.put(cellOf(car), cb);
        w.put(static_cast<unsigned>(car.angle), 2);
        w.put(cellOf(spot), cb);
        w.put(static_cast<unsigned>(spot.angle), 2);
    }
    // Six bits hold counts up to 63, so MAX_OBSTACLES must not exceed that. Obstacles keep their
    // order, and their length is left out because the type gives it.
    w.put(static_cast<unsigned>(lot.obstacles.size()), 6);
    for (const PieceRecord& o : lot.obstacles) {
        w.put(static_cast<unsigned>(o.type - 1), 2);
        w.put(cellOf(o), cb);
        w.put(static_cast<unsigned>(o.angle), 2);
    }
    return {seal(std::move(w.bits)), {}};
}

// One car with its spot on a 7 x 7 grid takes 5 + 3 + 6 + 16 + 6 = 36 bits. Padding makes 40 and
// the check 55, which is 11 symbols in groups of 5, 5 and 1.
std::string LotCode::seal(std::vector<bool> bits) {
    while (bits.size() % 5 != 0) bits.push_back(false);
    BitWriter w;
    w.bits = std::move(bits);
    // The check covers the padding as well, just as decode() computes it over everything before
    // the last 15 bits.
    w.put(static_cast<unsigned>(checkOf(w.bits)), CHECK_BITS);
    std::string code;
    for (std::size_t i = 0; i < w.bits.size(); i += 5) {
        if (i > 0 && (i / 5) % GROUP == 0) code += '-';
        unsigned v = 0;
        for (std::size_t k = 0; k < 5; ++k) v = (v << 1) | (w.bits[i + k] ? 1U : 0U);
        code += ALPHABET[v];
    }
    return code;
}

LotCode::Decoded LotCode::decode(std::string_view text) {
    const auto refuse = [](std::string why) { return Decoded{std::nullopt, std::move(why)}; };
    if (text.size() > MAX_TEXT) return refuse("the code is far too long to be a lot");
    std::vector<int> symbols;
    for (const char c : text) {
        // Separators are skipped wherever they stand, so the grouping need not be typed as
        // printed.
        if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const int v = symbolValue(c);
        if (v < 0) {
            // Control characters and bytes outside ASCII are not quoted, as a lone byte of a
            // longer character would garble the message.
            const bool printable = c > ' ' && c < 127;
            return refuse(printable ? std::string("the code has the character \"") + c + "\", which no code uses"
                                    : "the code has a character no code uses");
        }
        symbols.push_back(v);
    }
    if (symbols.empty()) return refuse("there is no code to read");
    // The version is tested before the check, so a code from another version is reported as such
    // even if its check is formed differently.
    if (symbols.front() != VERSION)
        return refuse("the code is of version " + std::to_string(symbols.front()) +
                      ", which this game does not know (a mistyped first character, or a newer game)");
    // At least five symbols are needed: two of payload and three of check. This also keeps the
    // step back by CHECK_BITS below inside the bit string.
    if (symbols.size() <= static_cast<std::size_t>(CHECK_CHARS) + 1) return refuse("the code is too short");

    std::vector<bool> bits;
    for (const int v : symbols)
        for (int k = 4; k >= 0; --k) bits.push_back(((v >> k) & 1) != 0);
    const std::vector<bool> payload(bits.begin(), bits.end() - CHECK_BITS);
    unsigned check = 0;
    for (auto it = bits.end() - CHECK_BITS; it != bits.end(); ++it) check = (check << 1) | (*it ? 1U : 0U);
    if (static_cast<int>(check) != checkOf(payload))
        return refuse("the code's check does not match: a character is wrong or missing");

    BitReader r(payload);
    const std::string cut = "the code ends in the middle of its lot";
    unsigned v = 0;
    // Steps over the version, which was already compared as the first symbol.
    r.get(5, v);
    unsigned gridField = 0;
    if (!r.get(3, gridField)) return refuse(cut);
    LevelRecord lot;
    lot.name = "code";
    lot.hasConfig = true;
    lot.gridXY = static_cast<int>(gridField) + MIN_GRID;
    if (lot.gridXY > MAX_GRID)
        return refuse("the code's " + std::to_string(lot.gridXY) + " x " + std::to_string(lot.gridXY) +
                      " grid is larger than the game can hold");
    const int n = lot.gridXY;
    const int cb = cellBits(n);
    // Leaves gridLength at its default of 2, which is right for cars and spots; obstacles get
    // theirs set after the call.
    const auto readPiece = [&](PieceRecord& p) {
        unsigned cell = 0, angle = 0;
        if (!r.get(cb, cell) || !r.get(2, angle)) return false;
        // A cell past the grid's last keeps its off-grid row, so the check below names it.
        p.posX = static_cast<int>(cell) % n;
        p.posY = static_cast<int>(cell) / n;
        p.angle = static_cast<int>(angle);
        return true;
    };
    unsigned mask = 0;
    if (!r.get(6, mask)) return refuse(cut);
    for (std::size_t c = 0; c < CarColors::ALL.size(); ++c) {
        if ((mask & (1U << c)) == 0) continue;
        PieceRecord car, spot;
        car.color = spot.color = std::string(CarColors::ALL[c]);
        if (!readPiece(car) || !readPiece(spot)) return refuse(cut);
        lot.cars.push_back(car);
        lot.targets.push_back(spot);
    }
    unsigned count = 0;
    if (!r.get(6, count)) return refuse(cut);
    for (unsigned i = 0; i < count; ++i) {
        PieceRecord o;
        unsigned type = 0;
        if (!r.get(2, type) || !readPiece(o)) return refuse(cut);
        o.type = static_cast<int>(type) + 1;
        o.gridLength = GridObstacle::lengthForType(o.type);
        lot.obstacles.push_back(o);
    }
    // Padding is at most four zero bits, so a whole symbol left over, or any bit set, means extra
    // content. In the 36-bit lot above seal(), exactly four remain.
    if (r.left() >= 5 || !r.restIsZero()) return refuse("the code goes on past the end of its lot");
    // A matching check shows only that the text was typed as made. This refuses lots with no cars,
    // pieces off the grid or overlapping pieces.
    if (std::string why = problemWith(lot); !why.empty()) return refuse("the code's lot cannot be played: " + why);
    return {std::move(lot), {}};
}

}  // namespace zembra
