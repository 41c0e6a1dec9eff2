// The lot editor ("LotEditorScreen"), its pieces ("LotPiece"), the code field
// ("CodeFieldScreen") and the list of made lots ("MadeLotsScreen"). The editor's board is a square of cells whose frame is the grid size
// (frame 1: 4 x 4 ... frame 5: 8 x 8); a piece is drawn for a cell of EDITOR_CELL units with its
// head cell centred on its origin and its tail to the left, so the screen places, scales and
// turns it (a quarter clockwise per angle) without drawing. Palette and tool buttons have two
// frames: 1 free, 2 chosen.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class EditorArt {
public:
    // The editor's board, in design units.
    static constexpr double BOARD_LEFT = 100;
    static constexpr double BOARD_TOP = 140;
    static constexpr double BOARD_SIZE = 440;
    static constexpr int MIN_GRID = 4;
    static constexpr int MAX_GRID = 8;
    // A piece's cell as drawn; the screen scales it to the board's cells.
    static constexpr double PIECE_CELL = 100;
    // LotPiece frames: cars 1-6 and spots 7-12 in colour order, obstacles 13-16 by type.
    static constexpr int SPOT_FRAMES = 7;
    static constexpr int OBSTACLE_FRAMES = 13;

    static void buildLotEditorScreen(Clip& screen);
    static void buildLotPiece(Clip& piece);
    // The code field's keys, "key_0"... in this order, then "key_erase".
    static constexpr const char* CODE_KEYS = "0123456789ABCDEFGHJKMNPQRSTVWXYZ-";
    static void buildCodeFieldScreen(Clip& screen);
    // The made lots, a page of MADE_LOTS_PAGE rows ("lot_0"...: "caption" and "codeTxt"; each
    // with its "remove_0"... button), "prevBtn", "nextBtn", "pageTxt" and "emptyTxt".
    static constexpr int MADE_LOTS_PAGE = 6;
    static void buildMadeLotsScreen(Clip& screen);
};

}  // namespace zembra
