/*
 * Turns the text of the level file into level records in play order, up to a cap. parse streams
 * the text and lets choose decide for each value whether to enter, skip, take it as a tree or feed
 * it to QuickLevelReader. Levels the quick reader cannot settle are read as trees in a second
 * pass, through parseLevel and its helpers. Both ways end in unwinnable, which drops a level that
 * cannot be solved as laid out. Log lines wait with their level until the names are sorted, so
 * only levels reached before the cap are reported.
 */
#include "board/LevelFileParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "board/CarColors.h"
#include "board/GridCore.h"
#include "board/GridObstacle.h"
#include "board/JsonNumbers.h"
#include "runtime/services/JsonText.h"

namespace zembra {

using nlohmann::json;

namespace {

// Adds the prefix, and drops the line when there is no log. Lines that parse has kept for later
// already went through here, so it hands them to the log directly.
void say(const LevelFileParser::LogFn& log, const std::string& line) {
    if (log) log("LevelData: " + line);
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// A short, bounded rendering of a bad value for a log line. A list or object is described, not
// printed: printing one means walking all of it, however large or deep it is.
std::string shown(const json& v) {
    if (v.is_array()) return "a list of " + std::to_string(v.size());
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " keys";
    std::string text;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The cut at 64 bytes can split a UTF-8 character, and dump would throw on the broken
        // rest; the replace handler writes a substitute character instead.
        text = json(s.substr(0, 64)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        text = v.dump();
    }
    // 37 characters and three dots make exactly 40, the longest text this returns for a plain
    // value.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The cells a piece covers, head first (a decoration covers none).
std::vector<Cell> cellsOf(const PieceRecord& piece, int length) {
    std::vector<Cell> cells;
    const Cell step = GridCore::trailingStep(piece.angle);
    for (int k = 0; k < length; ++k) cells.push_back({piece.posX + step.x * k, piece.posY + step.y * k});
    return cells;
}

// The first cell of a piece (head first, over `length` cells) that lies off an n x n grid.
std::optional<std::pair<long long, long long>> cellOffGrid(const PieceRecord& piece, int length, int n) {
    const Cell step = GridCore::trailingStep(piece.angle);
    for (int k = 0; k < length; ++k) {
        // The sum is made in 64 bits because posX is any int the file gives: 2147483647 plus a
        // step of 1 would overflow an int. The loop ends at the first cell off the grid, however
        // long the piece claims to be.
        const long long cx = static_cast<long long>(piece.posX) + static_cast<long long>(step.x) * k;
        const long long cy = static_cast<long long>(piece.posY) + static_cast<long long>(step.y) * k;
        if (cx < 0 || cy < 0 || cx >= n || cy >= n) return std::pair{cx, cy};
    }
    return std::nullopt;
}

// Why a level cannot be won as laid out, or empty: it needs a car, every car needs its spot,
// and no car, spot or obstacle may share a cell with another (a car may start on a spot). The
// first overlap is reported by cell, columns first, then in the order the pieces were added.
std::string unwinnable(const LevelRecord& level) {
    // The checks run from cheap to costly, and the first reason found is the one returned. The
    // grid is built only once every car is known to have a spot.
    if (level.cars.empty()) return "it has no cars";
    for (const PieceRecord& car : level.cars) {
        const bool spot = std::any_of(level.targets.begin(), level.targets.end(),
                                      [&](const PieceRecord& t) { return t.color == car.color; });
        if (!spot) return "the " + car.color + " car has no spot";
    }
    enum Kind { CAR, SPOT, OBSTACLE };
    struct Use { Kind kind; std::size_t index; };
    const auto what = [&](const Use& u) {
        switch (u.kind) {
            case CAR: return "the " + level.cars[u.index].color + " car";
            case SPOT: return "the " + level.targets[u.index].color + " spot";
            default: return "obstacles[" + std::to_string(u.index) + "]";
        }
    };
    // Every piece the parser keeps lies on the grid.
    const int n = std::max(level.gridXY, 1);
    // One list of uses per cell, stored column by column: on a 7 x 7 grid cell (2, 3) is entry 2 *
    // 7 + 3 = 17. Each piece adds itself to the cells it covers, so an overlap shows up as a list
    // with two or more entries.
    std::vector<std::vector<Use>> grid(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    const auto add = [&](const PieceRecord& p, Kind kind, std::size_t index, int length) {
        for (const Cell& c : cellsOf(p, length))
            if (c.x >= 0 && c.y >= 0 && c.x < n && c.y < n) grid[static_cast<std::size_t>(c.x * n + c.y)].push_back({kind, index});
    };
    for (std::size_t i = 0; i < level.cars.size(); ++i) add(level.cars[i], CAR, i, level.cars[i].gridLength);
    for (std::size_t i = 0; i < level.targets.size(); ++i) add(level.targets[i], SPOT, i, level.targets[i].gridLength);
    for (std::size_t i = 0; i < level.obstacles.size(); ++i)
        add(level.obstacles[i], OBSTACLE, i, std::max(GridObstacle::lengthForType(level.obstacles[i].type), 0));
    // Compares each pair of uses of one cell and passes over a car with a spot, whatever their
    // colours. A third piece there is still found: with a car, a spot and an obstacle, the car and
    // spot pair is skipped and the car and obstacle pair is reported.
    const auto clash = [&](const std::vector<Use>& uses, int x, int y) -> std::string {
        for (std::size_t a = 0; a < uses.size(); ++a) {
            for (std::size_t b = a + 1; b < uses.size(); ++b) {
                const bool carOnSpot = (uses[a].kind == CAR && uses[b].kind == SPOT) ||
                                       (uses[a].kind == SPOT && uses[b].kind == CAR);
                if (carOnSpot) continue;
                return what(uses[a]) + " and " + what(uses[b]) + " overlap at cell (" + std::to_string(x) + ", " +
                       std::to_string(y) + ")";
            }
        }
        return {};
    };
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const std::vector<Use>& uses = grid[static_cast<std::size_t>(x * n + y)];
            if (uses.size() < 2) continue;
            if (std::string why = clash(uses, x, y); !why.empty()) return why;
        }
    }
    return {};
}

// Reads a required whole-number member; on failure describes why.
bool readInt(const json& entry, const char* key, int& out, std::string& problem) {
    // On failure out keeps the value it had, and problem holds the text that ends up in the log
    // line for the skipped piece.
    const auto it = entry.find(key);
    if (it == entry.end()) {
        problem = inQuotes(key) + " missing";
        return false;
    }
    const std::optional<int> v = JsonNumbers::toInteger(*it);
    if (!v) {
        problem = inQuotes(key) + " is not a whole number: " + shown(*it);
        return false;
    }
    out = *v;
    return true;
}

}  // namespace

long long LevelFileParser::orderNumber(std::string_view name) {
    std::size_t start = 0;
    // Steps past two underscores, so start lands on the third field: "a_b_12_c" gives "12". A name
    // with fewer than two underscores has no such field and gets 0.
    for (int field = 0; field < 2; ++field) {
        const std::size_t bar = name.find('_', start);
        if (bar == std::string_view::npos) return 0;
        start = bar + 1;
    }
    // When no further underscore follows, find returns npos, and min turns that into the end of
    // the name.
    const std::size_t end = std::min(name.find('_', start), name.size());
    const std::string_view third = name.substr(start, end - start);
    long long value = 0;
    const char* last = third.data() + third.size();
    const auto [ptr, ec] = std::from_chars(third.data(), last, value);
    // The whole field has to be a number: "12x" stops early at the x and gives 0, and so do an
    // empty field and one too large for a long long.
    if (third.empty() || ec != std::errc() || ptr != last) return 0;
    return value;
}

bool LevelFileParser::isStartingLevel(std::string_view name) {
    static constexpr std::string_view WORD = "starting";
    if (name.size() < WORD.size()) return false;
    // Looks for the word at each position and ignores case, so "Level_STARTING_3" matches. The
    // bound is written as a sum because the unsigned difference of the sizes would wrap if the
    // name were shorter than the word.
    for (std::size_t i = 0; i + WORD.size() <= name.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < WORD.size() && match; ++k) {
            // The cast matters because tolower is undefined for negative values, which a plain
            // char can hold for bytes outside ASCII.
            match = std::tolower(static_cast<unsigned char>(name[i + k])) == WORD[k];
        }
        if (match) return true;
    }
    return false;
}

namespace {

// Reads a level of the shape the authoring tools write straight into its record, with no tree:
// a config of whole numbers, pieces of whole numbers and colour names, solutions of a colour,
// points of plain numbers and a time. Anything else (another key, a number written as text, a
// piece off the grid, a second car of a colour...) makes it give up, and the level is read the
// careful way, which says what is wrong. So a level it accepts is the record the careful way
// makes, and it never has anything to report.
class QuickLevelReader : public nlohmann::json_sax<json> {
public:
    // One reader serves all levels, so this must run before each of them. list_, pointSeen_ and
    // point_ are left as they are: start_array sets the first and start_object clears the second,
    // and a point is stored only once both coordinates have been written.
    void reset() {
        where_ = Where::Start;
        field_ = Field::None;
        failed_ = false;
        seen_ = 0;
        config_ = {};
        lists_[0].clear();
        lists_[1].clear();
        lists_[2].clear();
        solutions_.clear();
    }

    // The record, or none when the level is not of the plain shape.
    std::optional<LevelRecord> finish(const std::string& name) const {
        // Done is reached only when the level's own object closes, so a level that was cut short
        // gives no record.
        if (failed_ || where_ != Where::Done || !(seen_ & bit(Field::Config))) return std::nullopt;
        // A missing bestMoves is no error in parseConfig, which keeps the record's default. Here
        // it only means that the level is left to that slower way.
        if (!config_.hasMoves || !config_.hasGrid || config_.moves < 0 || config_.grid < 1 ||
            config_.grid > LevelFileParser::MAX_GRID_XY)
            return std::nullopt;
        LevelRecord level;
        level.name = name;
        level.hasConfig = true;
        level.bestMoves = config_.moves;
        level.gridXY = config_.grid;
        // The order must match list_: 0 targets, 1 cars, 2 obstacles. All three are filled before
        // the solutions below are checked against the cars, so the order of the keys in the text
        // does not matter.
        std::vector<PieceRecord>* out[3] = {&level.targets, &level.cars, &level.obstacles};
        for (int list = 0; list < 3; ++list) {
            const bool obstacle = list == 2;
            for (const RawPiece& raw : lists_[list]) {
                // The has bits are set when a key is read, but a value of the wrong kind makes the
                // reader fail, so at this point a set bit also means a stored value.
                if ((raw.has & needed()) != needed() || raw.piece.angle < GridCore::ANGLE_0 || raw.piece.angle > GridCore::ANGLE_270)
                    return std::nullopt;
                PieceRecord piece = raw.piece;
                int length = 0;
                if (obstacle) {
                    if (!(raw.has & bit(Field::Type))) return std::nullopt;
                    // A decoration of type 4 has length 0, yet its head must still lie on the
                    // grid, so 1 is used for the check and 0 is stored as gridLength.
                    length = std::max(GridObstacle::lengthForType(piece.type), 1);
                    piece.gridLength = GridObstacle::lengthForType(piece.type);
                    // parsePiece does not read a colour for obstacles, nor a type for cars and
                    // spots. Both are wiped here, so that the two ways make the same record.
                    piece.color.clear();
                } else {
                    if (!(raw.has & bit(Field::Color)) || !CarColors::isColorName(piece.color) || piece.gridLength < 1)
                        return std::nullopt;
                    const auto same = [&](const PieceRecord& p) { return p.color == piece.color; };
                    // Only pieces of the same list are compared, so a RED car and a RED spot go
                    // together, while a second RED car makes the reader give up.
                    if (std::any_of(out[list]->begin(), out[list]->end(), same)) return std::nullopt;
                    piece.type = 0;
                    length = piece.gridLength;
                }
                if (cellOffGrid(piece, length, level.gridXY)) return std::nullopt;
                out[list]->push_back(std::move(piece));
            }
        }
        for (const RawSolution& raw : solutions_) {
            if (!raw.hasColour || !raw.hasPath || !CarColors::isColorName(raw.record.colorData)) return std::nullopt;
            const auto car = [&](const PieceRecord& c) { return c.color == raw.record.colorData; };
            if (!std::any_of(level.cars.begin(), level.cars.end(), car)) return std::nullopt;
            level.solutions.push_back(raw.record);
        }
        return level;
    }

    bool null() override { return fail(); }
    bool boolean(bool) override { return fail(); }
    bool number_integer(number_integer_t v) override { return number(true, v, static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        // Values above the signed 64-bit maximum are passed on as not whole. Config and piece
        // fields then fail, while coordinates and times use only the double.
        const bool fits = v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return number(fits, fits ? static_cast<std::int64_t>(v) : 0, static_cast<double>(v));
    }
    bool number_float(number_float_t v, const string_t&) override {
        // A float is never taken as whole here, so a posX of 3.0 makes the reader give up;
        // toInteger accepts it on the second pass.
        return std::isfinite(v) ? number(false, 0, v) : fail();
    }
    bool binary(binary_t&) override { return fail(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool string(string_t& v) override {
        if (failed_) return true;
        const Field f = take();
        if (where_ == Where::Piece && f == Field::Color) {
            lists_[list_].back().piece.color = v;
            return true;
        }
        if (where_ == Where::Solution && f == Field::ColorData) {
            solutions_.back().record.colorData = v;
            solutions_.back().hasColour = true;
            return true;
        }
        if (where_ == Where::Solution && f == Field::TimeData) {
            // The time may be written as text, such as "3.25", and is read by the same parseNumber
            // that toNumber uses for strings. The other number fields do not get this leniency and
            // fail as text.
            const std::optional<double> t = JsonNumbers::parseNumber(v);
            return t && *t >= 0 ? setTime(*t) : fail();
        }
        return fail();
    }

    bool key(string_t& k) override {
        using namespace std::string_view_literals;   // compared by length first, no strlen
        if (failed_) return true;
        Field f = Field::None;
        // Points at the set of keys already read in the object that is open, so one test below
        // catches repeats at every level of nesting. It stays null where no key is expected; f is
        // then None, and the test fails before the pointer is used.
        std::uint32_t* mask = nullptr;
        switch (where_) {
            case Where::Level:
                f = k == "config"sv ? Field::Config : k == "targets"sv ? Field::Targets : k == "cars"sv ? Field::Cars
                    : k == "obstacles"sv ? Field::Obstacles : k == "solutions"sv ? Field::Solutions : Field::None;
                mask = &seen_;
                break;
            case Where::Config:
                f = k == "bestMoves"sv ? Field::BestMoves : k == "gridXY"sv ? Field::GridXY : Field::None;
                mask = &config_.seen;
                break;
            case Where::Piece:
                f = k == "posX"sv ? Field::PosX : k == "posY"sv ? Field::PosY : k == "angle"sv ? Field::Angle
                    : k == "gridLength"sv ? Field::GridLength : k == "color"sv ? Field::Color : k == "type"sv ? Field::Type : Field::None;
                mask = &lists_[list_].back().has;
                break;
            case Where::Solution:
                f = k == "colorData"sv ? Field::ColorData : k == "pathData"sv ? Field::PathData : k == "timeData"sv ? Field::TimeData : Field::None;
                mask = &solutions_.back().seen;
                break;
            case Where::Point:
                f = k == "x"sv ? Field::X : k == "y"sv ? Field::Y : Field::None;
                mask = &pointSeen_;
                break;
            default: break;
        }
        if (f == Field::None || (*mask & bit(f))) return fail();   // unknown, or said twice
        *mask |= bit(f);
        field_ = f;
        return true;
    }

    bool start_object(std::size_t) override {
        if (failed_) return true;
        // The pending key is used up by the value that starts here, so it cannot be applied to a
        // later one. Items of a list have no key and get None.
        const Field f = take();
        if (where_ == Where::Start) return go(Where::Level);
        if (where_ == Where::Level && f == Field::Config) return go(Where::Config);
        if (where_ == Where::List) {
            lists_[list_].emplace_back();
            return go(Where::Piece);
        }
        if (where_ == Where::Solutions) {
            solutions_.emplace_back();
            return go(Where::Solution);
        }
        if (where_ == Where::Path) {
            // Cleared for each point, because the point and its key set are shared by all points
            // of all paths.
            pointSeen_ = 0;
            return go(Where::Point);
        }
        return fail();
    }

    bool end_object() override {
        if (failed_) return true;
        switch (where_) {
            case Where::Level: return go(Where::Done);
            case Where::Config: return go(Where::Level);
            case Where::Piece: return go(Where::List);
            case Where::Solution: return go(Where::Solutions);
            case Where::Point:
                // Both coordinates are required; otherwise the coordinate left by the point before
                // would be stored again.
                if (pointSeen_ != (bit(Field::X) | bit(Field::Y))) return fail();
                solutions_.back().record.pathData.push_back(point_);
                return go(Where::Path);
            default: return fail();
        }
    }

    bool start_array(std::size_t) override {
        if (failed_) return true;
        const Field f = take();
        if (where_ == Where::Level && (f == Field::Targets || f == Field::Cars || f == Field::Obstacles)) {
            // Remembers which list is open, so that later pieces and their fields go to
            // lists_[list_].
            list_ = f == Field::Targets ? 0 : f == Field::Cars ? 1 : 2;
            return go(Where::List);
        }
        if (where_ == Where::Level && f == Field::Solutions) return go(Where::Solutions);
        if (where_ == Where::Solution && f == Field::PathData) {
            // Set as the list opens, so an empty path counts as given, just as parseSolution
            // accepts an empty list.
            solutions_.back().hasPath = true;
            return go(Where::Path);
        }
        return fail();
    }

    bool end_array() override {
        if (failed_) return true;
        if (where_ == Where::List || where_ == Where::Solutions) return go(Where::Level);
        if (where_ == Where::Path) return go(Where::Solution);
        return fail();
    }

private:
    enum class Where { Start, Level, Config, List, Piece, Solutions, Solution, Path, Point, Done };
    enum class Field : std::uint8_t {
        None, Config, Targets, Cars, Obstacles, Solutions, BestMoves, GridXY, PosX, PosY, GridLength, Angle, Color, Type,
        ColorData, PathData, TimeData, X, Y
    };
    // Field values run from 0 to 18, so each has its own bit in 32. PosX is 8, PosY 9 and Angle
    // 11, which makes needed() 256 + 512 + 2048 = 2816.
    static constexpr std::uint32_t bit(Field f) { return 1u << static_cast<unsigned>(f); }
    static std::uint32_t needed() { return bit(Field::PosX) | bit(Field::PosY) | bit(Field::Angle); }

    // A gridLength left out keeps the default of PieceRecord, which finish then checks like a
    // written one.
    struct RawPiece {
        PieceRecord piece;
        std::uint32_t has = 0;
    };
    // seen catches repeated keys, while the two flags record that a colour and a path really
    // arrived. A missing time is allowed and leaves the record's default.
    struct RawSolution {
        SolutionRecord record;
        std::uint32_t seen = 0;
        bool hasColour = false, hasPath = false;
    };
    struct Config {
        std::uint32_t seen = 0;
        int moves = 0, grid = 0;
        bool hasMoves = false, hasGrid = false;
    };

    // Once failed_ is set the other callbacks return at once, so nothing is added to the half-read
    // level, and finish gives no record.
    bool fail() {
        failed_ = true;
        return true;   // the rest of the level is read past; the careful way reads it again
    }
    bool go(Where w) {
        where_ = w;
        return true;
    }
    Field take() {
        const Field f = field_;
        field_ = Field::None;
        return f;
    }
    bool setTime(double t) {
        solutions_.back().record.timeData = t;
        return true;
    }

    bool number(bool whole, std::int64_t integer, double value) {
        if (failed_) return true;
        const Field f = take();
        // small means a whole number that fits in an int, the only kind that config and piece
        // fields accept. The conversion to int happens only after that test.
        const bool small = whole && integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max();
        const int i = small ? static_cast<int>(integer) : 0;
        switch (where_) {
            case Where::Config:
                if (!small) return fail();
                if (f == Field::BestMoves) {
                    config_.moves = i;
                    config_.hasMoves = true;
                } else {
                    // Only bestMoves and gridXY get past key() inside a config, so whatever is not
                    // the first is the second.
                    config_.grid = i;
                    config_.hasGrid = true;
                }
                return true;
            case Where::Piece: {
                if (!small) return fail();
                PieceRecord& p = lists_[list_].back().piece;
                switch (f) {
                    case Field::PosX: p.posX = i; return true;
                    case Field::PosY: p.posY = i; return true;
                    case Field::Angle: p.angle = i; return true;
                    case Field::GridLength: p.gridLength = i; return true;
                    case Field::Type: p.type = i; return true;
                    default: return fail();
                }
            }
            case Where::Solution:
                // Written as a negation so that a value which is not a number would be refused as
                // well as a negative one.
                if (f != Field::TimeData || !(value >= 0)) return fail();
                return setTime(value);
            case Where::Point:
                (f == Field::X ? point_.x : point_.y) = value;
                return true;
            default: return fail();
        }
    }

    Where where_ = Where::Start;
    Field field_ = Field::None;
    bool failed_ = false;
    std::uint32_t seen_ = 0;
    Config config_;
    int list_ = 0;   // targets, cars, obstacles
    std::vector<RawPiece> lists_[3];
    std::vector<RawSolution> solutions_;
    std::uint32_t pointSeen_ = 0;
    Point point_;
};

}  // namespace

// With Reading::Careful each level of the lot goes through a tree and the quick reader is not
// used. The result has ok set as soon as the text is a valid JSON object, even when no level
// survives.
LevelFileParser::Result LevelFileParser::parse(std::string_view text, std::size_t cap, const LogFn& log, Reading reading) {
    Result result;
    // The file is read a level at a time, so no tree of all of it is ever built: a plain level
    // straight into its record, any other as a tree on a second pass over the text (rare: the
    // shipped file needs none). A level's lines wait with its record until the play order is
    // known: only the levels that make the cut are reported, in play order.
    struct Read {
        std::optional<LevelRecord> record;
        std::vector<std::string> lines;
    };
    std::map<std::string, Read> levels;   // by name; a repeated name keeps its last value
    std::optional<json> speeds;
    QuickLevelReader quick;
    std::set<std::string> again;                    // levels to read the careful way
    const std::set<std::string>* carefully = nullptr;   // set on the second pass
    bool rootIsObject = false, levelsSeen = false, levelsIsObject = false;
    json::value_t rootKind = json::value_t::null;
    const auto choose = [&](const std::vector<std::string>& path, json::value_t kind) {
        using Visit = JsonText::Visit;
        // Names, speeds and the kind of the root are known from the first pass and are left alone.
        // Only the levels listed in again are taken; everything else is skipped.
        if (carefully) {   // the second pass only picks the levels out again
            if (path.size() < 2) return path.empty() || path[0] == "levels" ? Visit::Enter : Visit::Skip;
            return path.size() == 2 && path[0] == "levels" && carefully->count(path[1]) ? Visit::Take : Visit::Skip;
        }
        if (path.empty()) {
            rootKind = kind;
            rootIsObject = kind == json::value_t::object;
            return Visit::Enter;
        }
        if (path.size() == 1 && path[0] == "speeds") return Visit::Take;
        if (path.size() == 1 && path[0] == "levels") {
            levelsSeen = true;
            levelsIsObject = kind == json::value_t::object;
            // If "levels" appears a second time, the later one replaces the earlier as a whole, so
            // what was gathered so far is thrown away.
            levels.clear();
            again.clear();
            result.levelNames.clear();
            return Visit::Enter;
        }
        if (path.size() == 2 && path[0] == "levels") {
            // The name is kept even for a level of another lot, because levelNames lists every
            // name in the file. Such a level is then skipped without being read.
            result.levelNames.push_back(path[1]);
            if (!isStartingLevel(path[1])) return Visit::Skip;
            if (reading == Reading::Careful) return Visit::Take;
            quick.reset();
            return Visit::Handle;
        }
        return Visit::Skip;
    };
    const auto handled = [&](const std::vector<std::string>& path) {
        const std::string& name = path[1];
        if (std::optional<LevelRecord> level = quick.finish(name)) {
            // The quick reader cannot say why a level is unwinnable, so that level is also sent to
            // the second pass, where take writes the reason into its lines.
            if (unwinnable(*level).empty()) {
                levels[name] = Read{std::move(level), {}};
                return;
            }
        }
        again.insert(name);
        levels[name] = Read{};   // for now: the careful reading below replaces it
    };
    const auto take = [&](const std::vector<std::string>& path, json&& value) {
        // A path of one part can only be "speeds", the one member that choose takes at that depth.
        if (path.size() == 1) {
            speeds = std::move(value);
            return;
        }
        const std::string& name = path[1];
        Read read;
        // Lines are gathered with the level instead of being logged, because it is not known yet
        // whether the level comes before the cap.
        const LogFn keep = [&read](const std::string& line) { read.lines.push_back(line); };
        read.record = parseLevel(name, value, keep);
        if (read.record) {
            if (const std::string why = unwinnable(*read.record); !why.empty()) {
                say(keep, "level " + inQuotes(name) + " cannot be won: " + why + "; skipped");
                // Only the record is dropped. The lines stay, so the level is still reported when
                // its turn in the play order comes.
                read.record.reset();
            }
        }
        levels[name] = std::move(read);
    };
    JsonText::Parsed parsed = JsonText::stream(text, JsonText::Options{}, choose, take, JsonText::Handler{&quick, handled});
    if (parsed.ok && !again.empty()) {
        // The levels the quick reader gave up on, read again as trees (same text: same answer).
        carefully = &again;
        // No handler is passed, since choose answers only Enter, Skip or Take while carefully is
        // set.
        parsed = JsonText::stream(text, JsonText::Options{}, choose, take);
    }
    if (!parsed.ok) {
        say(log, parsed.tooDeep ? "the level file is " + parsed.error + "; no levels loaded"
                                : "the level file is not valid JSON; no levels loaded");
        // Names gathered before the error are removed, so a failed parse leaves an empty result
        // with ok still false.
        result.levelNames.clear();
        return result;
    }
    if (!rootIsObject) {
        // Building a JSON value from the kind alone is enough to get its type name for the
        // message.
        say(log, std::string("the level file holds a JSON ") + json(rootKind).type_name() + ", not an object; no levels loaded");
        result.levelNames.clear();
        return result;
    }
    result.ok = true;

    if (speeds) {
        if (!speeds->is_object()) {
            say(log, "\"speeds\" is not an object; every car drives at the default speed");
        } else {
            for (const auto& [colour, value] : speeds->items()) {
                // A bad speed costs only its own colour: it is left out of the table, and
                // LevelData::getSpeed then answers with the default. Numbers written as text are
                // accepted.
                const std::optional<double> speed = JsonNumbers::toNumber(value);
                if (!speed || *speed <= 0) {
                    say(log, "speed of " + inQuotes(colour) + " is not a positive number: " + shown(value) +
                                 "; the default is used");
                    continue;
                }
                if (*speed < MIN_SPEED) {
                    say(log, "speed of " + inQuotes(colour) + " is " + shown(value) + ", below " +
                                 std::to_string(MIN_SPEED).substr(0, 4) + ", so a drive could last for hours; the default is used");
                    continue;
                }
                result.speeds[colour] = *speed;
            }
        }
    }

    if (!levelsSeen) {
        say(log, "the level file has no \"levels\"");
        return result;
    }
    if (!levelsIsObject) {
        say(log, "\"levels\" is not an object; no levels loaded");
        result.levelNames.clear();
        return result;
    }

    // Play order: the order number, then the name, as the names of an object come.
    std::sort(result.levelNames.begin(), result.levelNames.end(), [](const std::string& a, const std::string& b) {
        // Order numbers are compared as numbers, so "a_starting_2" comes before "a_starting_10",
        // which a comparison of names alone would turn round. Names without a number count as 0
        // and come ahead of those with a positive one.
        const long long na = orderNumber(a), nb = orderNumber(b);
        return na != nb ? na < nb : a < b;
    });
    // unique removes only neighbours, which is enough here: equal names have equal order numbers,
    // so the sort has put them side by side.
    result.levelNames.erase(std::unique(result.levelNames.begin(), result.levelNames.end()), result.levelNames.end());

    for (const std::string& name : result.levelNames) {
        // Only accepted levels count towards the cap. With a cap of 2 and levels A, B, C, D of
        // which A is bad, A is reported, B and C are loaded, and D is neither loaded nor reported.
        if (result.starting.size() >= cap) break;
        const auto it = levels.find(name);
        if (it == levels.end()) continue;   // not of the lot
        for (const std::string& line : it->second.lines)
            if (log) log(line);
        // The record is moved out of the map, which is fine because each name now occurs once.
        if (it->second.record) result.starting.push_back(std::move(*it->second.record));
    }
    return result;
}

std::optional<LevelRecord> LevelFileParser::parseLevel(const std::string& name, const json& value, const LogFn& log) {
    if (!value.is_object()) {
        say(log, "level " + inQuotes(name) + " is a JSON " + value.type_name() + ", not an object; skipped");
        return std::nullopt;
    }
    LevelRecord level;
    level.name = name;
    // The config is read first because the pieces below are checked against its gridXY. A level
    // without one keeps the record's defaults, and no line is logged.
    if (const auto it = value.find("config"); it != value.end()) parseConfig(level, *it, log);

    // Gives the named list, or nullptr when it is missing or of the wrong kind. Only the wrong
    // kind is logged, so a level may leave out any of its lists.
    const auto list = [&](const char* key) -> const json* {
        const auto it = value.find(key);
        if (it == value.end()) return nullptr;
        if (!it->is_array()) {
            say(log, "level " + inQuotes(name) + ": " + inQuotes(key) + " is not a list; ignored");
            return nullptr;
        }
        return &*it;
    };
    if (const json* l = list("targets")) parsePieces(level, *l, "targets", level.targets, log);
    if (const json* l = list("cars")) parsePieces(level, *l, "cars", level.cars, log);
    if (const json* l = list("obstacles")) parsePieces(level, *l, "obstacles", level.obstacles, log);
    // Solutions come last, since each of them must name a car that has already been accepted into
    // level.cars.
    if (const json* l = list("solutions")) parseSolutions(level, *l, log);
    return level;
}

void LevelFileParser::parseConfig(LevelRecord& level, const json& config, const LogFn& log) {
    const std::string where = "level " + inQuotes(level.name) + ": ";
    if (!config.is_object()) {
        say(log, where + "\"config\" is not an object; budget 0 on a 7 x 7 grid");
        return;
    }
    // Set as soon as the config is an object, even if its members turn out to be missing or bad.
    level.hasConfig = true;

    if (const auto it = config.find("bestMoves"); it != config.end()) {
        // A null or empty bestMoves counts as not given: the default stays and nothing is logged,
        // unlike for text that is not a number.
        const bool empty = it->is_null() || (it->is_string() && it->get_ref<const std::string&>().empty());
        if (!empty) {
            const std::optional<int> budget = JsonNumbers::toInteger(*it);
            if (!budget || *budget < 0) {
                say(log, where + "\"bestMoves\" is not a whole number of at least 0: " + shown(*it) + "; budget 0");
            } else {
                level.bestMoves = *budget;
            }
        }
    }

    const auto grid = config.find("gridXY");
    if (grid == config.end()) {
        say(log, where + "\"gridXY\" missing; a 7 x 7 grid is used");
        return;
    }
    const std::optional<int> n = JsonNumbers::toInteger(*grid);
    // The upper limit also bounds the work in unwinnable, which makes n * n cell lists: a grid of
    // 10 needs 100 of them.
    if (!n || *n < 1 || *n > MAX_GRID_XY) {
        say(log, where + "\"gridXY\" is not a whole number from 1 to " + std::to_string(MAX_GRID_XY) + ": " +
                     shown(*grid) + "; a 7 x 7 grid is used");
        return;
    }
    level.gridXY = *n;
}

void LevelFileParser::parsePieces(LevelRecord& level, const json& value, const char* listName,
                                  std::vector<PieceRecord>& out, const LogFn& log) {
    const bool obstacle = std::string_view(listName) == "obstacles";
    // The index in the log line counts the entries of the file, skipped ones included, so it leads
    // straight to the bad entry.
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string problem;
        std::optional<PieceRecord> piece = parsePiece(level, value[i], obstacle, problem);
        if (piece && !obstacle) {
            // The first piece of a colour wins and later ones are skipped. Obstacles are left out
            // of this test because they have no colour to tell them apart by.
            const bool taken = std::any_of(out.begin(), out.end(),
                                           [&](const PieceRecord& p) { return p.color == piece->color; });
            if (taken) {
                problem = "a second " + piece->color + " piece";
                piece.reset();
            }
        }
        if (!piece) {
            say(log, "level " + inQuotes(level.name) + ": " + listName + "[" + std::to_string(i) + "] skipped: " + problem);
            continue;
        }
        out.push_back(std::move(*piece));
    }
}

std::optional<PieceRecord> LevelFileParser::parsePiece(const LevelRecord& level, const json& entry, bool obstacle,
                                                       std::string& problem) {
    if (!entry.is_object()) {
        problem = std::string("a JSON ") + entry.type_name() + ", not an object";
        return std::nullopt;
    }
    PieceRecord piece;
    // The members are read in turn and the first failure ends the chain, so problem describes a
    // single cause.
    if (!readInt(entry, "posX", piece.posX, problem) || !readInt(entry, "posY", piece.posY, problem) ||
        !readInt(entry, "angle", piece.angle, problem)) {
        return std::nullopt;
    }
    // An angle of 4 is refused here and not folded into range, although GridObject would take it.
    if (piece.angle < GridCore::ANGLE_0 || piece.angle > GridCore::ANGLE_270) {
        problem = "\"angle\" " + std::to_string(piece.angle) + " is not 0 to 3";
        return std::nullopt;
    }

    int length = 0;
    if (obstacle) {
        // Any whole number is accepted as a type. Types outside 1 to 3 simply cover no cell.
        if (!readInt(entry, "type", piece.type, problem)) return std::nullopt;
        // The length follows from the type; a decoration covers no cell but still needs a place.
        length = std::max(GridObstacle::lengthForType(piece.type), 1);
        piece.gridLength = GridObstacle::lengthForType(piece.type);
    } else {
        // Cars and spots are two cells long; an entry may leave that out.
        if (entry.contains("gridLength") && !readInt(entry, "gridLength", piece.gridLength, problem)) return std::nullopt;
        if (piece.gridLength < 1) {
            problem = "\"gridLength\" " + std::to_string(piece.gridLength) + " is below 1";
            return std::nullopt;
        }
        const auto colour = entry.find("color");
        if (colour == entry.end()) {
            problem = "\"color\" missing";
            return std::nullopt;
        }
        if (!colour->is_string() || !CarColors::isColorName(colour->get_ref<const std::string&>())) {
            problem = "\"color\" " + shown(*colour) + " is not one of RED, BLUE, GREEN, YELLOW, ORANGE, PURPLE";
            return std::nullopt;
        }
        piece.color = colour->get<std::string>();
        length = piece.gridLength;
    }

    // On a 7 x 7 grid, a piece of two cells with its head at (6, 0) and a step of (1, 0) is
    // refused, and the message names cell (7, 0).
    if (const auto off = cellOffGrid(piece, length, level.gridXY)) {
        problem = "cell (" + std::to_string(off->first) + ", " + std::to_string(off->second) + ") is outside the " +
                  std::to_string(level.gridXY) + " x " + std::to_string(level.gridXY) + " grid";
        return std::nullopt;
    }
    return piece;
}

void LevelFileParser::parseSolutions(LevelRecord& level, const json& value, const LogFn& log) {
    // A bad solution is dropped alone; the level and its other solutions are kept.
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string problem;
        std::optional<SolutionRecord> record = parseSolution(level, value[i], problem);
        if (!record) {
            say(log, "level " + inQuotes(level.name) + ": solutions[" + std::to_string(i) + "] skipped: " + problem);
            continue;
        }
        level.solutions.push_back(std::move(*record));
    }
}

std::optional<SolutionRecord> LevelFileParser::parseSolution(const LevelRecord& level, const json& entry,
                                                             std::string& problem) {
    if (!entry.is_object()) {
        problem = std::string("a JSON ") + entry.type_name() + ", not an object";
        return std::nullopt;
    }
    SolutionRecord record;
    const auto colour = entry.find("colorData");
    if (colour == entry.end() || !colour->is_string() ||
        !CarColors::isColorName(colour->get_ref<const std::string&>())) {
        problem = colour == entry.end() ? "\"colorData\" missing"
                                        : "\"colorData\" " + shown(*colour) + " is not a colour name";
        return std::nullopt;
    }
    record.colorData = colour->get<std::string>();
    // A car that was skipped for its own fault is missing from level.cars, so its solution is
    // skipped as well.
    const bool hasCar = std::any_of(level.cars.begin(), level.cars.end(),
                                    [&](const PieceRecord& car) { return car.color == record.colorData; });
    if (!hasCar) {
        problem = "no " + record.colorData + " car in the level";
        return std::nullopt;
    }

    const auto path = entry.find("pathData");
    if (path == entry.end() || !path->is_array()) {
        problem = path == entry.end() ? "\"pathData\" missing" : "\"pathData\" is not a list";
        return std::nullopt;
    }
    record.pathData.reserve(path->size());
    for (std::size_t k = 0; k < path->size(); ++k) {
        const json& point = (*path)[k];
        std::optional<double> px, py;
        // An entry that is not an object leaves both coordinates unset and falls into the same
        // error as a missing "x" or "y".
        if (point.is_object()) {
            if (const auto it = point.find("x"); it != point.end()) px = JsonNumbers::toNumber(*it);
            if (const auto it = point.find("y"); it != point.end()) py = JsonNumbers::toNumber(*it);
        }
        // One bad point drops the whole solution, because a path with a gap would no longer be the
        // recorded one.
        if (!px || !py) {
            problem = "pathData[" + std::to_string(k) + "] is not a point with numbers \"x\" and \"y\": " + shown(point);
            return std::nullopt;
        }
        record.pathData.push_back({*px, *py});
    }

    // A recorded tap carries no time; it counts as a move at the level's start.
    if (const auto time = entry.find("timeData"); time != entry.end()) {
        const std::optional<double> seconds = JsonNumbers::toNumber(*time);
        // A negative or unreadable time drops the solution, while a missing one leaves the default
        // in the record.
        if (!seconds || *seconds < 0) {
            problem = "\"timeData\" is not a number of seconds: " + shown(*time);
            return std::nullopt;
        }
        record.timeData = *seconds;
    }
    return record;
}

}  // namespace zembra
