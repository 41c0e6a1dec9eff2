/*
 * Converts levels to the JSON level file and back. Writing names the levels by their position and
 * turns each path cell into the point at its centre; reading sorts the levels by the number in
 * their names and floors the points back to cells. Reading is forgiving: a bad entry is dropped
 * and noted in the problems list while the rest of its level is kept, and only a text without a
 * usable root or levels object ends it early. The name and key formats are shared by both
 * directions, so they have to change together.
 */
#include "levelgen/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "solver/SolutionTiming.h"

namespace zembra::levelgen {

namespace {

using Json = nlohmann::ordered_json;

// Whole values are written as integers, so 2.0 comes out as 2. The bound keeps the cast well
// inside the range of long long.
Json number(double v) {
    if (std::floor(v) == v && std::abs(v) < 1e9) return Json(static_cast<long long>(v));
    return Json(v);
}

Json pieceJson(const Piece& p) {
    return Json{{"posX", p.head.col}, {"posY", p.head.row}, {"gridLength", 2}, {"angle", p.angle},
                {"color", std::string(colourName(p.colour))}};
}

Json levelJson(const Level& level) {
    Json j;
    j["config"] = Json{{"bestMoves", level.bestMoves}, {"gridXY", level.gridSize}};
    j["targets"] = Json::array();
    for (const Piece& t : level.targets) j["targets"].push_back(pieceJson(t));
    j["cars"] = Json::array();
    for (const Piece& c : level.cars) j["cars"].push_back(pieceJson(c));
    j["obstacles"] = Json::array();
    for (const Obstacle& o : level.obstacles) {
        // A decoration covers no cell but is drawn over one.
        const int length = std::max(1, obstacleLength(o.type));
        j["obstacles"].push_back(
            Json{{"posX", o.head.col}, {"posY", o.head.row}, {"gridLength", length}, {"angle", o.angle}, {"type", o.type}});
    }
    j["solutions"] = Json::array();
    for (std::size_t i = 0; i < level.solution.size(); ++i) {
        const Move& m = level.solution[i];
        Json path = Json::array();
        for (const Cell& c : m.path) {
            const Point p = cellCentre(level.gridSize, c);
            path.push_back(Json{{"x", number(p.x)}, {"y", number(p.y)}});
        }
        // A move without a recorded start is written with time 0, so startMs may be shorter than
        // the solution.
        const int ms = i < level.startMs.size() ? level.startMs[i] : 0;
        j["solutions"].push_back(
            Json{{"colorData", std::string(colourName(m.colour))}, {"pathData", path}, {"timeData", SolutionTiming::formatSeconds(ms)}});
    }
    return j;
}

// A number, or a string holding one; anything else gives `fallback` and sets ok to false.
double numberOf(const nlohmann::json& v, double fallback, bool& ok) {
    // ok is only ever cleared, so one flag can gather the result of several calls. A string must
    // be a number to its last character: "12" gives 12, while "12a" stops after two characters and
    // gives the fallback, as do an empty string, an infinity and a number too large for a double.
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        try {
            std::size_t used = 0;
            const double d = std::stod(s, &used);
            if (used == s.size() && std::isfinite(d)) return d;
        } catch (const std::exception&) {
        }
    }
    ok = false;
    return fallback;
}

std::string stringOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads the third field between underscores: "starting_level_12" gives 12. Too few fields, a
// character that is no digit, or a number too large for an int gives 0, which sorts before the
// numbered levels.
int orderNumberOf(const std::string& name) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = name.find('_', start);
        fields.push_back(name.substr(start, cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (fields.size() < 3 || fields[2].empty()) return 0;
    for (char ch : fields[2])
        if (ch < '0' || ch > '9') return 0;
    try {
        return std::stoi(fields[2]);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// The number has to stay the third underscore field, where orderNumberOf looks for it.
std::string LevelFile::levelName(int orderNumber) { return "starting_level_" + std::to_string(orderNumber); }

std::string LevelFile::write(const std::vector<Level>& levels) {
    Json speeds = Json::object();
    for (int c = 0; c < COLOUR_COUNT; ++c) speeds[std::string(colourName(c))] = number(SolutionTiming::speedOf(c));
    // The outer braces are put together by hand so that each level takes one line of the file. The
    // last level gets no comma, since JSON allows none there.
    std::string out = "{\n\"speeds\": " + speeds.dump() + ",\n\"levels\": {\n";
    for (std::size_t k = 0; k < levels.size(); ++k) {
        out += Json(levelName(static_cast<int>(k) + 1)).dump() + ": " + levelJson(levels[k]).dump();
        out += k + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "}\n}\n";
    return out;
}

LevelFile::Contents LevelFile::read(const std::string& text) {
    Contents out;
    // Indexed by colour; a colour the file omits or gives badly keeps 2.
    out.speeds.assign(COLOUR_COUNT, 2.0);
    // The false turns exceptions off, so broken text comes back as a discarded value and is
    // reported below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        out.problems.push_back("the level file is not a JSON object");
        return out;
    }
    if (auto it = root.find("speeds"); it != root.end() && it->is_object()) {
        for (const auto& [name, value] : it->items()) {
            bool ok = true;
            const double s = numberOf(value, 2, ok);
            const int c = colourIndex(name);
            if (c < 0 || !ok) {
                out.problems.push_back("speeds: ignored \"" + name + "\"");
                continue;
            }
            out.speeds[static_cast<std::size_t>(c)] = s;
        }
    }
    auto levelsIt = root.find("levels");
    if (levelsIt == root.end() || !levelsIt->is_object()) {
        out.problems.push_back("the level file has no \"levels\" object");
        return out;
    }
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [name, record] : levelsIt->items()) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (lower.find("starting") != std::string::npos) order.push_back({orderNumberOf(name), name});
    }
    // The JSON object hands out its names in alphabetical order, which puts level 10 before level
    // 2, hence the sort by number. Being stable, it leaves names with equal numbers in
    // alphabetical order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [num, name] : order) {
        const nlohmann::json& rec = (*levelsIt)[name];
        Level level;
        auto problem = [&](const std::string& what) { out.problems.push_back(name + ": " + what); };
        if (!rec.is_object()) {
            problem("the record is not an object");
            continue;
        }
        bool ok = true;
        if (auto c = rec.find("config"); c != rec.end() && c->is_object()) {
            // A missing bestMoves quietly becomes 0, but a missing gridXY reads as null, gives 7
            // and is reported. The level is kept either way.
            level.bestMoves = c->contains("bestMoves") ? static_cast<int>(numberOf((*c)["bestMoves"], 0, ok)) : 0;
            level.gridSize = static_cast<int>(numberOf(c->value("gridXY", nlohmann::json()), 7, ok));
            if (!ok) problem("config holds a value that is not a number");
        }
        auto readPieces = [&](const char* key, std::vector<Piece>& into) {
            auto it = rec.find(key);
            if (it == rec.end() || !it->is_array()) return;
            for (const nlohmann::json& e : *it) {
                bool good = e.is_object();
                Piece p;
                if (good) {
                    // The null default makes a position compulsory: without posX, numberOf clears
                    // good and the piece is dropped. The angle defaults to 0 instead, so it may be
                    // left out.
                    p.head = {static_cast<int>(numberOf(e.value("posX", nlohmann::json()), 0, good)),
                              static_cast<int>(numberOf(e.value("posY", nlohmann::json()), 0, good))};
                    p.angle = static_cast<int>(numberOf(e.value("angle", nlohmann::json(0)), 0, good));
                    p.colour = colourIndex(stringOf(e, "color"));
                    good = good && p.colour >= 0;
                }
                if (good) into.push_back(p);
                else problem(std::string("dropped a malformed entry of \"") + key + "\"");
            }
        };
        readPieces("targets", level.targets);
        readPieces("cars", level.cars);
        if (auto it = rec.find("obstacles"); it != rec.end() && it->is_array()) {
            for (const nlohmann::json& e : *it) {
                bool good = e.is_object();
                Obstacle o;
                if (good) {
                    o.head = {static_cast<int>(numberOf(e.value("posX", nlohmann::json()), 0, good)),
                              static_cast<int>(numberOf(e.value("posY", nlohmann::json()), 0, good))};
                    o.angle = static_cast<int>(numberOf(e.value("angle", nlohmann::json(0)), 0, good));
                    o.type = static_cast<int>(numberOf(e.value("type", nlohmann::json()), 0, good));
                }
                if (good) level.obstacles.push_back(o);
                else problem("dropped a malformed obstacle");
            }
        }
        if (auto it = rec.find("solutions"); it != rec.end() && it->is_array()) {
            // A grid size of zero or less in the file is raised to 1 before it reaches cellSide.
            const double w = cellSide(std::max(1, level.gridSize));
            for (const nlohmann::json& e : *it) {
                bool good = e.is_object();
                Move m;
                int ms = 0;
                if (good) {
                    m.colour = colourIndex(stringOf(e, "colorData"));
                    good = m.colour >= 0;
                    if (auto pd = e.find("pathData"); good && pd != e.end() && pd->is_array()) {
                        for (const nlohmann::json& pt : *pd) {
                            if (!pt.is_object()) {
                                // One bad point drops the whole record, as a path with a gap would
                                // be another path.
                                good = false;
                                break;
                            }
                            const double x = numberOf(pt.value("x", nlohmann::json()), 0, good);
                            const double y = numberOf(pt.value("y", nlohmann::json()), 0, good);
                            // Any point inside a cell maps to that cell, so exact centres are not
                            // needed: with a side of 50, x = 125 gives column 2.
                            m.path.push_back({static_cast<int>(std::floor(x / w)), static_cast<int>(std::floor(y / w))});
                        }
                    }
                    // Rounded, not truncated, because seconds times 1000 can land just under the
                    // whole millisecond.
                    ms = static_cast<int>(std::lround(numberOf(e.value("timeData", nlohmann::json(0)), 0, good) * 1000));
                }
                if (good) {
                    // Both lists grow together, so startMs[i] belongs to solution[i] even after a
                    // dropped record.
                    level.solution.push_back(std::move(m));
                    level.startMs.push_back(ms);
                } else {
                    problem("dropped a malformed solution record");
                }
            }
        }
        // names[i] is the name of levels[i]; a record that is no object was skipped before this
        // and is in neither list.
        out.levels.push_back(std::move(level));
        out.names.push_back(name);
    }
    return out;
}

}  // namespace zembra::levelgen
