/*
 * Keeps one lot and edits it by copy: setGridSize, place, turn and load prepare a new LevelRecord
 * and pass it to commit, which swaps it in only when LotCode finds no placement problem. remove
 * erases in place instead. Both ways end in changed(), which drops the old proof and raises
 * revision_. A proof comes back through adoptProof, which compares that number, so an answer about
 * an earlier lot cannot set the budget of the present one.
 */
#include "lots/LotEditor.h"

#include <algorithm>

#include "board/CarColors.h"
#include "board/GridCore.h"
#include "board/GridObstacle.h"
#include "lots/LotCode.h"

namespace zembra {

using nlohmann::json;

namespace {

constexpr int NEW_GRID = 7;

// Cells a piece covers, head first; a decoration stands on its one cell.
std::vector<Cell> cellsOf(const PieceRecord& p, bool obstacle) {
    // The floor of 1 keeps a type with no length of its own on one cell; with no cells, pieceAt
    // could not find it and remove could not take it away.
    const int length = obstacle ? std::max(GridObstacle::lengthForType(p.type), 1) : 2;
    const Cell step = GridCore::trailingStep(p.angle);
    std::vector<Cell> cells;
    for (int k = 0; k < length; ++k) cells.push_back({p.posX + step.x * k, p.posY + step.y * k});
    return cells;
}

bool covers(const PieceRecord& p, bool obstacle, int x, int y) {
    const std::vector<Cell> cells = cellsOf(p, obstacle);
    return std::any_of(cells.begin(), cells.end(), [&](const Cell& c) { return c.x == x && c.y == y; });
}

json piecesJson(const std::vector<PieceRecord>& pieces, bool obstacle) {
    json out = json::array();
    for (const PieceRecord& p : pieces) {
        json e = {{"x", p.posX}, {"y", p.posY}, {"angle", p.angle}};
        if (obstacle) e["type"] = p.type;
        else e["color"] = p.color;
        out.push_back(e);
    }
    return out;
}

}  // namespace

LotEditor::LotEditor() {
    lot_.name = "made";
    lot_.hasConfig = true;
    lot_.gridXY = NEW_GRID;
}

std::vector<PieceRecord>& LotEditor::list(Kind kind) {
    return kind == Kind::Car ? lot_.cars : kind == Kind::Spot ? lot_.targets : lot_.obstacles;
}

// A car standing on a spot is found before the spot, so turn and remove act on the car first.
// Obstacles are searched from the newest back.
std::optional<LotEditor::Found> LotEditor::pieceAt(int x, int y) const {
    for (std::size_t i = 0; i < lot_.cars.size(); ++i)
        if (covers(lot_.cars[i], false, x, y)) return Found{Kind::Car, i};
    for (std::size_t i = 0; i < lot_.targets.size(); ++i)
        if (covers(lot_.targets[i], false, x, y)) return Found{Kind::Spot, i};
    // The index is unsigned, so i stays one above it; counting down to i >= 0 would never end.
    for (std::size_t i = lot_.obstacles.size(); i > 0; --i)
        if (covers(lot_.obstacles[i - 1], true, x, y)) return Found{Kind::Obstacle, i - 1};
    return std::nullopt;
}

// The check runs before lot_ is touched, so a refused edit leaves lot, proof and revision as they
// were. An accepted one counts as a change even if it equals the old lot, such as setting the same
// grid size.
std::string LotEditor::commit(LevelRecord next) {
    if (std::string why = LotCode::placementProblem(next); !why.empty()) return why;
    lot_ = std::move(next);
    changed();
    return {};
}

void LotEditor::changed() {
    lot_.bestMoves = 0;
    lot_.solutions.clear();
    proof_.reset();
    // A proof begun at revision 4 is refused by adoptProof once an edit has made it 5.
    ++revision_;
}

std::string LotEditor::setGridSize(int size) {
    if (size < LotCode::MIN_GRID || size > LotCode::MAX_GRID) return "a lot is 4 x 4 to 8 x 8 cells";
    LevelRecord next = lot_;
    next.gridXY = size;
    // Resizing moves only the right and bottom edges, so the upper bounds are enough. Going from 7
    // to 6, a car on (5,2) and (6,2) goes, since 6 < 6 is false; one on (4,2) and (5,2) stays.
    const auto inside = [size](const PieceRecord& p, bool obstacle) {
        const std::vector<Cell> cells = cellsOf(p, obstacle);
        return std::all_of(cells.begin(), cells.end(), [size](const Cell& c) { return c.x < size && c.y < size; });
    };
    std::erase_if(next.cars, [&](const PieceRecord& p) { return !inside(p, false); });
    std::erase_if(next.targets, [&](const PieceRecord& p) { return !inside(p, false); });
    std::erase_if(next.obstacles, [&](const PieceRecord& p) { return !inside(p, true); });
    return commit(std::move(next));
}

std::string LotEditor::place(Kind kind, const std::string& colourOrType, int x, int y, int angle) {
    if (angle < GridCore::ANGLE_0 || angle > GridCore::ANGLE_270) return "a piece faces 0 to 3";
    LevelRecord saved = lot_;
    PieceRecord piece{x, y, 2, angle, "", 0};
    if (kind == Kind::Obstacle) {
        // "3" gives 3. Empty or longer text gives 0, which the range test below refuses.
        const int type = colourOrType.size() == 1 ? colourOrType[0] - '0' : 0;
        if (type < GridObstacle::OBSTACLE_1 || type > GridObstacle::OBSTACLE_4) return "an obstacle is of type 1 to 4";
        piece.type = type;
        piece.gridLength = GridObstacle::lengthForType(type);
    } else {
        if (!CarColors::isColorName(colourOrType)) return "no colour \"" + colourOrType.substr(0, 16) + "\"";
        piece.color = colourOrType;
    }
    LevelRecord next = lot_;
    std::vector<PieceRecord>& pieces = kind == Kind::Car ? next.cars : kind == Kind::Spot ? next.targets : next.obstacles;
    // Obstacles never match, so they are always appended. A car or spot of the same colour is
    // overwritten before commit checks the lot, so its old cells do not block a move that overlaps
    // them.
    const auto same = std::find_if(pieces.begin(), pieces.end(), [&](const PieceRecord& p) {
        return kind != Kind::Obstacle && p.color == piece.color;
    });
    if (same != pieces.end()) *same = piece;
    else pieces.push_back(piece);
    return commit(std::move(next));
}

std::string LotEditor::turn(int x, int y) {
    const std::optional<Found> found = pieceAt(x, y);
    if (!found) return "nothing stands on that cell";
    LevelRecord next = lot_;
    std::vector<PieceRecord>& pieces = found->kind == Kind::Car ? next.cars : found->kind == Kind::Spot ? next.targets : next.obstacles;
    PieceRecord& p = pieces[found->index];
    // Angle 3 wraps to 0. The head stays put and the trailing cell swings round; if that lands off
    // the grid or on another piece, commit refuses and the angle stays.
    p.angle = (p.angle + 1) % 4;
    return commit(std::move(next));
}

// Taking a piece away cannot cause an overlap, so this skips commit and must call changed()
// itself.
std::string LotEditor::remove(int x, int y) {
    const std::optional<Found> found = pieceAt(x, y);
    if (!found) return "nothing stands on that cell";
    std::vector<PieceRecord>& pieces = list(found->kind);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(found->index));
    changed();
    return {};
}

std::string LotEditor::load(const std::string& code) {
    LotCode::Decoded decoded = LotCode::decode(code);
    if (!decoded.lot) return decoded.error;
    decoded.lot->name = "made";
    return commit(std::move(*decoded.lot));
}

std::string LotEditor::code(std::string* why) const {
    LotCode::Encoded encoded = LotCode::encode(lot_);
    if (why) *why = encoded.error;
    return encoded.code;
}

// Nothing edits the lot between proving and adopting, so the revision matches and proof_ is set
// when it is dereferenced. The returned reference holds only until the next change resets proof_.
const LotProof::Result& LotEditor::prove(double seconds) {
    adoptProof(LotProof::prove(lot_, seconds), revision_);
    return *proof_;
}

bool LotEditor::adoptProof(LotProof::Result proof, int atRevision) {
    if (atRevision != revision_) return false;
    proof_ = std::move(proof);
    // A Crowded result has leastMoves too, but only a Winnable one becomes a budget. The pieces
    // are not copied back and revision_ stays the same.
    lot_.bestMoves = proof_->verdict == LotProof::Verdict::Winnable ? proof_->leastMoves : 0;
    lot_.solutions = proof_->lot.solutions;
    return true;
}

json LotEditor::toJson() const {
    std::string why;
    const std::string c = code(&why);
    json proof = nullptr;
    if (proof_) {
        proof = {{"verdict", LotProof::verdictName(proof_->verdict)},
                 {"leastMoves", proof_->leastMoves},
                 {"why", proof_->why}};
    }
    return {{"gridSize", lot_.gridXY},
            {"cars", piecesJson(lot_.cars, false)},
            {"spots", piecesJson(lot_.targets, false)},
            {"obstacles", piecesJson(lot_.obstacles, true)},
            {"budget", lot_.bestMoves},
            {"code", c.empty() ? json(nullptr) : json(c)},
            {"codeProblem", why},
            {"proof", proof}};
}

}  // namespace zembra
