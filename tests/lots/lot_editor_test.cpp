#include <gtest/gtest.h>

#include <string>

#include "lots/LotCode.h"
#include "lots/LotEditor.h"

namespace zembra {
namespace {

using Kind = LotEditor::Kind;

TEST(LotEditor, PlacesTurnsAndRemovesPiecesAndRefusesWhatCannotStand) {
    LotEditor editor;
    EXPECT_EQ(editor.gridSize(), 7);
    EXPECT_EQ(editor.place(Kind::Car, "RED", 1, 0, 0), "");
    std::string why;
    EXPECT_EQ(editor.code(&why), "") << "a car without its spot has no code yet";
    EXPECT_NE(why.find("has no spot"), std::string::npos) << why;
    EXPECT_EQ(editor.place(Kind::Spot, "RED", 5, 4, 0), "");
    EXPECT_FALSE(editor.code().empty());

    const LevelRecord before = editor.lot();
    const struct {
        Kind kind;
        const char* what;
        int x, y, angle;
        const char* says;
    } refused[] = {
        {Kind::Car, "BLUE", 1, 0, 2, "overlap"},      // on the RED car
        {Kind::Car, "BLUE", 0, 3, 0, "off the grid"},  // its tail in column -1
        {Kind::Obstacle, "2", 5, 4, 0, "overlap"},     // a truck over the RED spot
        {Kind::Obstacle, "7", 3, 3, 0, "type 1 to 4"},
        {Kind::Car, "PINK", 3, 3, 0, "no colour"},
        {Kind::Spot, "RED", 3, 3, 4, "0 to 3"},
    };
    for (const auto& r : refused) {
        const std::string got = editor.place(r.kind, r.what, r.x, r.y, r.angle);
        EXPECT_NE(got.find(r.says), std::string::npos) << r.what << ": " << got;
        EXPECT_EQ(editor.lot(), before) << "a refused edit changes nothing";
    }

    // Placing a colour again moves it; a car may stand on a spot.
    EXPECT_EQ(editor.place(Kind::Car, "RED", 5, 4, 0), "");
    EXPECT_EQ(editor.lot().cars.size(), 1U);
    EXPECT_EQ(editor.place(Kind::Car, "RED", 1, 2, 0), "");
    EXPECT_EQ(editor.place(Kind::Obstacle, "3", 3, 2, 0), "");
    EXPECT_EQ(editor.place(Kind::Obstacle, "4", 6, 6, 0), "");
    // Turning the car about its head (1, 2) puts its tail above it, then to its right: onto
    // nothing, then onto nothing again; a turn into a piece is refused.
    EXPECT_EQ(editor.turn(1, 2), "");
    EXPECT_EQ(editor.lot().cars[0].angle, 1);
    EXPECT_EQ(editor.turn(0, 2), "nothing stands on that cell");
    EXPECT_EQ(editor.place(Kind::Obstacle, "3", 2, 2, 0), "");
    EXPECT_NE(editor.turn(1, 2).find("overlap"), std::string::npos) << "the tail would land on the block at (2, 2)";
    EXPECT_EQ(editor.remove(2, 2), "");
    EXPECT_EQ(editor.remove(6, 6), "");
    EXPECT_EQ(editor.lot().obstacles.size(), 1U);

    // A smaller grid drops what no longer fits.
    EXPECT_EQ(editor.setGridSize(5), "");
    EXPECT_TRUE(editor.lot().targets.empty()) << "the spot at (5, 4) is off a 5 x 5 grid";
    EXPECT_EQ(editor.lot().cars.size(), 1U);
    EXPECT_NE(editor.setGridSize(9), "");
}

TEST(LotEditor, TheProofSetsTheBudgetAndAnyEditForgetsIt) {
    LotEditor editor;
    ASSERT_EQ(editor.place(Kind::Car, "RED", 1, 3, 0), "");
    ASSERT_EQ(editor.place(Kind::Spot, "RED", 5, 3, 0), "");
    ASSERT_EQ(editor.place(Kind::Car, "BLUE", 3, 1, 1), "");
    ASSERT_EQ(editor.place(Kind::Spot, "BLUE", 3, 5, 1), "");
    const LotProof::Result& proof = editor.prove();
    ASSERT_EQ(proof.verdict, LotProof::Verdict::Winnable) << proof.why;
    EXPECT_EQ(editor.lot().bestMoves, proof.leastMoves);
    EXPECT_EQ(editor.toJson()["proof"]["leastMoves"], proof.leastMoves);
    ASSERT_EQ(editor.place(Kind::Obstacle, "1", 6, 0, 0), "");
    EXPECT_FALSE(editor.proof());
    EXPECT_EQ(editor.lot().bestMoves, 0);

    // Walled in: the RED spot behind blocks.
    for (const auto& [x, y] : {std::pair{3, 3}, {6, 3}, {4, 2}, {5, 2}, {4, 4}, {5, 4}})
        ASSERT_EQ(editor.place(Kind::Obstacle, "3", x, y, 0), "") << x << "," << y;
    editor.prove();
    EXPECT_EQ(editor.proof()->verdict, LotProof::Verdict::Unwinnable);
    EXPECT_EQ(editor.proof()->why, "the RED car has no way to its spot");

    // A code loads whole; a bad one changes nothing.
    const std::string code = editor.code();
    LotEditor other;
    EXPECT_NE(other.load("1A131-T00Z5-C"), "");
    EXPECT_TRUE(other.lot().cars.empty());
    EXPECT_EQ(other.load(code), "");
    EXPECT_EQ(other.code(), code);
}

// A proof made away from the frame loop comes back after the player may have edited on: it is
// taken only for the lot it was made of, and a refused edit leaves the lot's revision alone.
TEST(LotEditor, AProofMadeElsewhereIsTakenOnlyForTheLotItWasMadeOf) {
    LotEditor editor;
    ASSERT_EQ(editor.place(Kind::Car, "RED", 1, 3, 0), "");
    ASSERT_EQ(editor.place(Kind::Spot, "RED", 5, 3, 0), "");
    const int asked = editor.revision();
    const LotProof::Result proof = LotProof::prove(editor.lot());
    ASSERT_EQ(proof.verdict, LotProof::Verdict::Winnable) << proof.why;

    EXPECT_NE(editor.place(Kind::Car, "BLUE", 1, 3, 0), "");   // onto the RED car: refused
    EXPECT_EQ(editor.revision(), asked);
    ASSERT_EQ(editor.turn(5, 3), "");
    EXPECT_FALSE(editor.adoptProof(proof, asked));
    EXPECT_FALSE(editor.proof());
    EXPECT_EQ(editor.lot().bestMoves, 0);

    ASSERT_EQ(editor.remove(5, 3), "");
    ASSERT_EQ(editor.place(Kind::Spot, "RED", 5, 3, 0), "");
    const LotProof::Result again = LotProof::prove(editor.lot());
    EXPECT_TRUE(editor.adoptProof(again, editor.revision()));
    EXPECT_EQ(editor.lot().bestMoves, again.leastMoves);
    EXPECT_EQ(editor.lot().solutions, again.lot.solutions);
}

}  // namespace
}  // namespace zembra
