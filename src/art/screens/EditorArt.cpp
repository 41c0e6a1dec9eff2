/*
 * Builds the lot editor, the code entry screen, the list of kept lots and the clip that shows one
 * piece in the editor. Each builder fills the clip it is given with named children, and later
 * children lie over earlier ones. What can change is held in frames or in texts that start out
 * empty: the board's frame sets the grid size, a button's second frame marks it as chosen, and a
 * piece's frame picks what is drawn. No press handlers are attached here, so the child names are
 * what other code has to find the controls by.
 */
#include "art/screens/EditorArt.h"

#include <array>
#include <string>

#include "art/pieces/PiecePalette.h"
#include "art/screens/IconDrawing.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double C = EditorArt::PIECE_CELL;
// In the same order as PiecePalette::CARS, because colourButton uses one index for both;
// reordering one alone would put a name on the wrong colour.
constexpr std::array<const char*, 6> COLOURS = {"RED", "BLUE", "GREEN", "YELLOW", "ORANGE", "PURPLE"};

// Shared by the three screens, so the button has the same name and place on each of them.
std::shared_ptr<Clip> backButton() {
    auto button = ScreenDrawing::iconButton("backBtn", 36, ScreenPalette::BUTTON, [](Graphics& g, double size) {
        IconDrawing::back(g, size, ScreenPalette::ICON);
    });
    button->x = 62;
    button->y = 62;
    return button;
}

std::shared_ptr<Clip> pill(const char* name, const char* caption, double x, double y, double w, double h,
                           std::uint32_t fill = ScreenPalette::BUTTON) {
    auto button = ScreenDrawing::pillButton(name, w, h, fill, caption);
    // The text is looked up by name and used at once, so this relies on pillButton naming its
    // caption "caption".
    auto label = button->as<TextField>("caption");
    // Leaves 7 units free at each end of the pill. It has to run before the next line, which reads
    // the font size it may have changed; a size of 20 puts the text at y -13.
    ScreenDrawing::shrinkToFit(*label, w - 14, 12);
    label->y = -label->fontSize * 0.65;   // kept centred when it had to shrink
    button->x = x;
    button->y = y;
    return button;
}

// A button that shows whether it is the one chosen: a light ring round it on frame 2.
void addChosenRing(Clip& button, double w, double h) {
    auto ring = std::make_shared<Shape>();
    ring->name = "chosen";
    ring->graphics.lineStyle(4, ScreenPalette::ACCENT);
    // Lies 5 units outside a button centred on its origin. For a 52 x 52 round button the ring is
    // 62 x 62 with a corner radius of 31, which makes it a circle.
    ring->graphics.drawRoundRect(-w / 2 - 5, -h / 2 - 5, w + 10, h + 10, h / 2 + 5);
    button.addChild(ring);
    button.setTotalFrames(2);
    button.setFrameHandler([ring](Clip&, int frame) { ring->visible = frame == 2; });
    // Starts the button as not chosen, with the ring hidden.
    button.gotoAndStop(1);
}

// The square of cells, one frame per grid size.
std::shared_ptr<Clip> board() {
    // Frame 1 is the smallest grid and each further frame adds one cell per side, so the count
    // includes both MIN_GRID and MAX_GRID.
    auto lot = std::make_shared<Clip>(EditorArt::MAX_GRID - EditorArt::MIN_GRID + 1);
    lot->name = "board";
    lot->x = EditorArt::BOARD_LEFT;
    lot->y = EditorArt::BOARD_TOP;
    auto cells = std::make_shared<Shape>();
    cells->name = "cells";
    lot->addChild(cells);
    // Starts empty and lies above the cells. The frame handler below redraws just "cells", so a
    // change of grid size neither moves nor rescales what has been put in here.
    auto pieces = std::make_shared<Container>();
    pieces->name = "pieces";
    // Takes the pieces out of touch handling, so a tap on a piece is not caught by it but can
    // reach the cells below.
    pieces->mouseEnabled = false;
    pieces->mouseChildren = false;
    lot->addChild(pieces);
    lot->setFrameHandler([cells](Clip&, int frame) {
        const int n = EditorArt::MIN_GRID + frame - 1;
        // The board keeps its size and the cells shrink as the grid grows.
        const double s = EditorArt::BOARD_SIZE / n;
        Graphics& g = cells->graphics;
        g.clear();
        g.lineStyle(4, PiecePalette::KERB_EDGE);
        g.beginFill(PiecePalette::ASPHALT);
        // The kerb lies 6 units outside the grid, which leaves the clip's origin exactly on the
        // first cell's corner.
        g.drawRoundRect(-6, -6, EditorArt::BOARD_SIZE + 12, EditorArt::BOARD_SIZE + 12, 14);
        g.endFill();
        g.lineStyle(1.5, PiecePalette::MARKER, 0.35);
        // Draws the inner lines alone, as the kerb already marks the edge: a 7 x 7 grid gets six
        // lines each way.
        for (int k = 1; k < n; ++k) {
            g.moveTo(k * s, 0);
            g.lineTo(k * s, EditorArt::BOARD_SIZE);
            g.moveTo(0, k * s);
            g.lineTo(EditorArt::BOARD_SIZE, k * s);
        }
    });
    // Solves the frame formula above for n = 7; the editor's "gridTxt" starts as "7 x 7" and has
    // to agree with this.
    lot->gotoAndStop(7 - EditorArt::MIN_GRID + 1);
    return lot;
}

void drawCar(Graphics& g, std::uint32_t body, double length) {
    // The length is in cells, with the head cell centred on the origin and the rest trailing to
    // -x. Lengths 2 and 3 both put the nose at C / 2 - 8, so a longer vehicle grows backwards and
    // its head stays in place.
    const double x0 = -C * (length - 0.5) + 8, w = C * length - 16, y0 = -C / 2 + 12, h = C - 24;
    g.noLine();
    g.beginFill(PiecePalette::SHADOW, 0.3);
    g.drawRoundRect(x0 + 4, y0 + 5, w, h, 22);
    g.endFill();
    g.lineStyle(3, PiecePalette::shade(body, -0.35));
    g.beginFill(body);
    g.drawRoundRect(x0, y0, w, h, 22);
    g.endFill();
    g.noLine();
    // The windscreen towards the nose, so a car's heading reads at a glance.
    g.beginFill(PiecePalette::GLASS);
    g.drawRoundRect(x0 + w - 58, y0 + 10, 20, h - 20, 6);
    g.endFill();
    g.beginFill(PiecePalette::HEADLIGHT);
    g.drawCircle(x0 + w - 8, y0 + 12, 6);
    g.drawCircle(x0 + w - 8, y0 + h - 12, 6);
    g.endFill();
}

void drawSpot(Graphics& g, std::uint32_t colour) {
    // Inset by 6 on every side where drawCar leaves 8 at the ends and 12 at the sides, so a rim of
    // the spot stays visible round a car standing on it.
    const double x0 = -C * 1.5 + 6, w = 2 * C - 12, y0 = -C / 2 + 6, h = C - 12;
    g.lineStyle(5, colour);
    g.beginFill(colour, 0.18);
    g.drawRoundRect(x0, y0, w, h, 10);
    g.endFill();
    // The arrow of the way in: a car parks nose first towards the head cell.
    g.noLine();
    g.beginFill(colour, 0.9);
    ScreenDrawing::drawArrow(g, 10, 0, 34, 1);
    g.endFill();
}

void drawObstacle(Graphics& g, int type) {
    switch (type) {
        case 1:
            // The parked car and the truck reuse the car drawing with one fixed grey each; the
            // truck differs in its length of three cells.
            drawCar(g, PiecePalette::PARKED_CARS[1], 2);
            break;
        case 2:
            drawCar(g, PiecePalette::TRUCK_BOXES[2], 3);
            break;
        case 3:
            g.lineStyle(3, PiecePalette::KERB_EDGE);
            g.beginFill(PiecePalette::CONCRETE);
            g.drawRoundRect(-C / 2 + 10, -C / 2 + 10, C - 20, C - 20, 8);
            g.endFill();
            g.lineStyle(6, PiecePalette::HAZARD);
            g.moveTo(-C / 2 + 22, C / 2 - 22);
            g.lineTo(C / 2 - 22, -C / 2 + 22);
            break;
        default:
            // A cone, which no car minds: it stands under whatever drives over it.
            g.noLine();
            g.beginFill(PiecePalette::CONE);
            g.moveTo(0, -30);
            g.lineTo(22, 26);
            g.lineTo(-22, 26);
            g.lineTo(0, -30);
            g.endFill();
            g.beginFill(PiecePalette::MARKER);
            // The cone is about 12.6 units wide to each side at y 2 and wider below, so a band
            // reaching 12 stays inside it.
            g.drawRect(-12, 2, 24, 8);
            g.endFill();
            break;
    }
}

std::shared_ptr<Clip> colourButton(int index) {
    // The index must be 0 to 5, as it goes unchecked into both COLOURS and CARS.
    const std::string name = std::string("colour_") + COLOURS[static_cast<std::size_t>(index)];
    auto button = ScreenDrawing::roundButton(name, 26, PiecePalette::CARS[index]);
    addChosenRing(*button, 52, 52);
    // Subtracting 2.5 centres six buttons on the screen: index 0 lands at CX - 195 and index 5 at
    // CX + 195.
    button->x = CX + (index - 2.5) * 78;
    button->y = 628;
    return button;
}

}  // namespace

void EditorArt::buildLotPiece(Clip& piece) {
    // Six cars, six spots and four obstacles, in that order.
    piece.setTotalFrames(16);
    piece.mouseEnabled = false;
    piece.mouseChildren = false;
    auto drawing = std::make_shared<Shape>();
    drawing->name = "drawing";
    piece.addChild(drawing);
    piece.setFrameHandler([drawing](Clip&, int frame) {
        Graphics& g = drawing->graphics;
        g.clear();
        // SPOT_FRAMES and OBSTACLE_FRAMES are the first frames of their groups, so the tests must
        // run in rising order. The car and spot groups may each hold at most six frames, because
        // their offset indexes CARS.
        if (frame < SPOT_FRAMES) drawCar(g, PiecePalette::CARS[frame - 1], 2);
        else if (frame < OBSTACLE_FRAMES) drawSpot(g, PiecePalette::CARS[frame - SPOT_FRAMES]);
        else drawObstacle(g, frame - OBSTACLE_FRAMES + 1);
    });
    piece.gotoAndStop(1);
}

void EditorArt::buildLotEditorScreen(Clip& screen) {
    screen.addChild(backButton());
    screen.addChild(ScreenDrawing::text("titleTxt", "LOT EDITOR", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX, 38, 360));
    screen.addChild(pill("gridLess", "-", CX - 110, 104, 64, 48));
    screen.addChild(ScreenDrawing::text("gridTxt", "7 x 7", 26, ScreenPalette::VALUE, CX, 88, 140));
    screen.addChild(pill("gridMore", "+", CX + 110, 104, 64, 48));
    screen.addChild(board());
    for (int i = 0; i < 6; ++i) screen.addChild(colourButton(i));
    // The order sets the places from left to right, and the loop below gives the last entry the
    // danger colour, so ERASE has to stay last.
    const std::array<std::pair<const char*, const char*>, 7> tools = {{{"tool_car", "CAR"},
                                                                      {"tool_spot", "SPOT"},
                                                                      {"tool_parked", "PARKED"},
                                                                      {"tool_truck", "TRUCK"},
                                                                      {"tool_block", "BLOCK"},
                                                                      {"tool_cone", "CONE"},
                                                                      {"tool_erase", "ERASE"}}};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // The cast comes before the subtraction because i is unsigned, and 0 - 3 would wrap to a
        // huge number. Buttons 80 wide at steps of 87 leave 7 units between them, just enough for
        // the chosen ring: 5 units out plus half its 4-unit line.
        auto button = pill(tools[i].first, tools[i].second, CX + (static_cast<double>(i) - 3) * 87, 700, 80, 54,
                           i == tools.size() - 1 ? ScreenPalette::DANGER : ScreenPalette::BUTTON);
        addChosenRing(*button, 80, 54);
        screen.addChild(button);
    }
    auto message = ScreenDrawing::text("messageTxt", "", 20, ScreenPalette::VALUE, CX, 742, 600, false);
    message->multiline = true;
    screen.addChild(message);
    // Shifted left of the middle to leave room for COPY, whose left edge is at 515.
    auto code = ScreenDrawing::text("codeTxt", "", 22, ScreenPalette::ACCENT, CX - 60, 806, 460);
    screen.addChild(code);
    screen.addChild(pill("copyBtn", "COPY", 570, 820, 110, 48));
    screen.addChild(pill("madeLotsBtn", "MY LOTS", 570, 62, 120, 52));
    // The four buttons of the bottom row are 140 wide at steps of 156, which leaves 16 units
    // between them and at both screen edges.
    screen.addChild(pill("testBtn", "TEST", 86, 905, 140, 70, ScreenPalette::GO));
    screen.addChild(pill("proveBtn", "PROVE", 242, 905, 140, 70, ScreenPalette::ACCENT_DARK));
    screen.addChild(pill("saveBtn", "SAVE", 398, 905, 140, 70));
    screen.addChild(pill("codeBtn", "CODE", 554, 905, 140, 70, ScreenPalette::SIGN));
}

void EditorArt::buildCodeFieldScreen(Clip& screen) {
    screen.addChild(backButton());
    screen.addChild(ScreenDrawing::text("titleTxt", "ENTER A CODE", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX, 38, 400));
    auto hint = ScreenDrawing::text("hintTxt", "Type or paste the code of a lot. The game proves it before you play.", 20,
                                    ScreenPalette::LABEL, CX, 120, 540, false);
    hint->multiline = true;
    screen.addChild(hint);
    // The field: a tap on it brings up the keyboard where there is one on screen.
    auto field = std::make_shared<Clip>();
    field->name = "field";
    // Makes the field a single touch target, so a tap on its box or text counts as a tap on
    // "field".
    field->mouseChildren = false;
    auto box = std::make_shared<Shape>();
    box->name = "box";
    box->graphics.lineStyle(3, ScreenPalette::PANEL_EDGE);
    box->graphics.beginFill(ScreenPalette::PANEL);
    box->graphics.drawRoundRect(-290, -50, 580, 100, 18);
    box->graphics.endFill();
    field->addChild(box);
    // A child of "field" and not of the screen, unlike the editor's own "codeTxt", so it has to be
    // looked up through the field.
    field->addChild(ScreenDrawing::text("codeTxt", "", 28, ScreenPalette::VALUE, 0, -18, 560));
    field->x = CX;
    field->y = 250;
    screen.addChild(field);
    screen.addChild(pill("pasteBtn", "PASTE", CX - 195, 370, 170, 66));
    screen.addChild(pill("clearBtn", "CLEAR", CX, 370, 170, 66));
    screen.addChild(pill("proveBtn", "PROVE", CX + 195, 370, 170, 66, ScreenPalette::ACCENT_DARK));
    auto message = ScreenDrawing::text("messageTxt", "", 22, ScreenPalette::VALUE, CX, 430, 560, false);
    message->multiline = true;
    screen.addChild(message);
    // The code's characters as keys, for a touch screen with no keyboard of its own.
    const std::string keys = EditorArt::CODE_KEYS;
    // Runs one turn past the last character; that extra turn places the ERASE key in the next free
    // slot.
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        // Nine keys to a row: i = 10 is column 1 of row 1, so x = CX - 204 and y = 594.
        const double x = CX + (static_cast<double>(i % 9) - 4) * 68, y = 528 + static_cast<double>(i / 9) * 66;
        if (i == keys.size()) {
            // Covers three columns, 3 x 62 plus two gaps of 6 making 198, and x + 68 is the middle
            // one. It fits the row as long as the slot it starts in is no later than the seventh.
            screen.addChild(pill("key_erase", "ERASE", x + 68, y, 198, 58, ScreenPalette::DANGER));
        } else {
            const std::string c(1, keys[i]);
            // The name ends in the key's own character, so it tells which one to type; "key_erase"
            // cannot clash with these, being longer.
            screen.addChild(pill(("key_" + c).c_str(), c.c_str(), x, y, 62, 58));
        }
    }
    screen.addChild(pill("playBtn", "PLAY", CX - 150, 860, 280, 80, ScreenPalette::GO));
    screen.addChild(pill("editBtn", "OPEN IN THE EDITOR", CX + 150, 860, 280, 80));
}

void EditorArt::buildMadeLotsScreen(Clip& screen) {
    screen.addChild(backButton());
    screen.addChild(ScreenDrawing::text("titleTxt", "MY LOTS", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX, 38, 360));
    for (int k = 0; k < MADE_LOTS_PAGE; ++k) {
        // Steps of 106 leave 16 units between rows 90 high. The names count places in the list
        // from 0, not lots.
        const double y = 170 + k * 106;
        auto row = ScreenDrawing::pillButton("lot_" + std::to_string(k), 500, 90, ScreenPalette::BUTTON, "");
        auto caption = row->as<TextField>("caption");
        // Moved up to make room for the code on a second line, which is why the row does not go
        // through pill, as that would centre the caption.
        caption->y = -34;
        row->addChild(ScreenDrawing::text("codeTxt", "", 20, ScreenPalette::ACCENT, 0, 2, 480));
        row->x = CX - 40;
        row->y = y;
        screen.addChild(row);
        // Added to the screen beside the row and not inside it, so a press here is not also a
        // press on the row, which ends at x 530.
        auto remove = ScreenDrawing::iconButton("remove_" + std::to_string(k), 30, ScreenPalette::DANGER,
                                                [](Graphics& g, double size) { IconDrawing::cross(g, size, ScreenPalette::ICON); });
        remove->x = CX + 255;
        remove->y = y;
        screen.addChild(remove);
    }
    // Added after the rows, so it lies over them. Both are left visible here, so hiding either
    // depends on the code that fills the list.
    auto empty = ScreenDrawing::text("emptyTxt", "No lots kept yet. Prove a lot in the editor, then save it.", 22,
                                     ScreenPalette::LABEL, CX, 300, 500, false);
    empty->multiline = true;
    screen.addChild(empty);
    screen.addChild(pill("prevBtn", "<", 120, 830, 110, 60));
    screen.addChild(ScreenDrawing::text("pageTxt", "", 24, ScreenPalette::VALUE, CX, 816, 240));
    screen.addChild(pill("nextBtn", ">", 520, 830, 110, 60));
}

}  // namespace zembra
