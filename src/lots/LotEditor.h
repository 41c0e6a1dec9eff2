// The lot being made in the editor, without any display: the grid size, cars, their spots and
// obstacles placed, turned and removed cell by cell, the code of the lot as it stands, and the
// proof (least moves, which become its budget, or why it cannot be won). Every edit that would
// put a piece off the grid or on another is refused with the reason; any change forgets the
// proof, so a budget always belongs to the lot as it is.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelRecord.h"
#include "lots/LotProof.h"

namespace zembra {

class LotEditor {
public:
    enum class Kind { Car, Spot, Obstacle };

    LotEditor();

    const LevelRecord& lot() const { return lot_; }
    int gridSize() const { return lot_.gridXY; }

    // Each returns empty on success, else why nothing changed.
    std::string setGridSize(int size);   // pieces that no longer fit are removed
    // A car or spot of a colour already placed moves; an obstacle is added (type 1 to 4).
    std::string place(Kind kind, const std::string& colourOrType, int x, int y, int angle);
    // Turns the piece on the cell a quarter clockwise about its head.
    std::string turn(int x, int y);
    // Whether any piece covers the cell.
    bool hasPieceAt(int x, int y) const { return pieceAt(x, y).has_value(); }
    // Removes the piece on the cell: a car before a spot before an obstacle.
    std::string remove(int x, int y);
    // Replaces the lot by a code's.
    std::string load(const std::string& code);

    // The code of the lot as it stands; empty with why when it cannot have one yet.
    std::string code(std::string* why = nullptr) const;
    // Proves the lot (on the calling thread, within the time); the budget follows the proof.
    const LotProof::Result& prove(double seconds = LotProof::DEFAULT_SECONDS);
    const std::optional<LotProof::Result>& proof() const { return proof_; }
    // Counts the changes to the lot: a proof made elsewhere (off the frame loop) of the lot at
    // one revision is taken only while the lot is still at that revision. False when it is not.
    int revision() const { return revision_; }
    bool adoptProof(LotProof::Result proof, int atRevision);

    nlohmann::json toJson() const;

private:
    struct Found {
        Kind kind;
        std::size_t index;
    };
    std::optional<Found> pieceAt(int x, int y) const;
    std::vector<PieceRecord>& list(Kind kind);
    // Takes the edited lot when it holds (pieces on the grid, none on another).
    std::string commit(LevelRecord next);

    // Forgets the proof and its budget; the lot changed.
    void changed();

    LevelRecord lot_;
    std::optional<LotProof::Result> proof_;
    int revision_ = 0;
};

}  // namespace zembra
