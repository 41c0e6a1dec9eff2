/*
 * Builds the how-to-play screens and the page dot as trees of display objects. Both screens go
 * through addPages, which puts three pages side by side in one container and lays two arrows
 * beside it, so moving the container turns the pages while the arrows stay put. Each page starts
 * from page(), which gives the panel and texts, and then gets its own picture. Children added
 * later paint over earlier ones, so the order of the addChild calls is the layering.
 */
#include "art/screens/HelpArt.h"

#include <memory>

#include "art/ArtLibrary.h"
#include "art/pieces/PiecePalette.h"
#include "art/screens/IconDrawing.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

// The middle of the stage, used as the middle of every page too: pictures are laid out as if their
// page were the first, and page() shifts the whole page sideways.
constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double PANEL_W = 560;

// Places a library clip as a still part of a picture, held on one frame. It ignores the mouse, as
// do its children, so that a swipe begun on a car still reaches the page. The class name has to be
// one ArtLibrary knows, because the result is used at once.
std::shared_ptr<Clip> piece(const char* className, const char* name, int frame, double x, double y,
                            double rotation = 0) {
    auto clip = ArtLibrary::create(className);
    clip->name = name;
    clip->gotoAndStop(frame);
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
    clip->x = x;
    clip->y = y;
    clip->rotation = rotation;
    return clip;
}

// A patch of asphalt with faint cell lines, the stage for each page's picture.
std::shared_ptr<Shape> lot(double top, double height) {
    auto shape = std::make_shared<Shape>();
    shape->name = "lot";
    Graphics& g = shape->graphics;
    g.noLine();
    g.beginFill(PiecePalette::ASPHALT);
    g.drawRoundRect(CX - 230, top, 460, height, 18);
    g.endFill();
    g.lineStyle(2, PiecePalette::MARKER, 0.18);
    // Lines start one 60-unit cell in from the edge and stop short of the far side. For a lot 300
    // high at 240 they fall at y = 300, 360, 420 and 480; 540 is the lower edge itself and is left
    // out. The ends stay 6 units inside the patch.
    for (double x = CX - 230 + 60; x < CX + 230; x += 60) {
        g.moveTo(x, top + 6);
        g.lineTo(x, top + height - 6);
    }
    for (double y = top + 60; y < top + height; y += 60) {
        g.moveTo(CX - 224, y);
        g.lineTo(CX + 224, y);
    }
    return shape;
}

constexpr double TITLE_ROOM = 360;   // the title's width, clear of the close button

// One page: its panel (which also takes the swipes), a title, a picture and two lines of text.
std::shared_ptr<Container> page(int index, const char* title, const char* text) {
    auto p = std::make_shared<Container>();
    p->name = "page" + std::to_string(index + 1);
    p->x = index * HelpArt::PAGE_WIDTH;
    p->addChild(ScreenDrawing::panel("panel", CX, HelpArt::PAGE_TOP, PANEL_W, HelpArt::PAGE_BOTTOM - HelpArt::PAGE_TOP));
    auto heading = ScreenDrawing::text("titleTxt", title, ScreenPalette::TITLE_SIZE, ScreenPalette::ACCENT, CX,
                                       HelpArt::PAGE_TOP + 36, TITLE_ROOM);
    // A long title gets a smaller size, so it keeps clear of the close button in the corner.
    ScreenDrawing::shrinkToFit(*heading, TITLE_ROOM);
    p->addChild(heading);
    auto body = ScreenDrawing::text("bodyTxt", text, 26, ScreenPalette::VALUE, CX, 600, 460, false);
    // Needed for text that carries its own line break, as the third page's does.
    body->multiline = true;
    p->addChild(body);
    // The total is written out as 3, so it has to change together with the pages added in
    // addPages.
    auto step = ScreenDrawing::text("stepTxt", std::to_string(index + 1) + " / 3", 18, ScreenPalette::LABEL, CX,
                                    HelpArt::PAGE_BOTTOM - 48, 200);
    p->addChild(step);
    return p;
}

// The path takes the first car colour, and car and spot both show frame 1. The car's body sits 30
// units behind its origin, so with the origin at CX - 120 it covers the path's start at CX - 150.
std::shared_ptr<Container> drawPage() {
    auto p = page(0, "DRAW THE WAY", "Touch a car and drag a path to the spot of its colour. Let go and it drives there.");
    p->addChild(lot(240, 300));
    auto path = std::make_shared<Shape>();
    path->name = "path";
    path->graphics.lineStyle(12, PiecePalette::CARS[0], 0.9);
    path->graphics.moveTo(CX - 150, 330);
    path->graphics.lineTo(CX + 30, 330);
    path->graphics.lineTo(CX + 30, 450);
    path->graphics.lineTo(CX + 150, 450);
    path->mouseEnabled = false;
    p->addChild(path);
    p->addChild(piece("GridCar", "car", 1, CX - 120, 330));
    p->addChild(piece("GridTarget", "spot", 1, CX + 180, 450));
    // The finger that draws.
    auto finger = std::make_shared<Shape>();
    finger->name = "finger";
    finger->graphics.lineStyle(3, ScreenPalette::BAR);
    finger->graphics.beginFill(ScreenPalette::ICON, 0.9);
    // x = CX + 30 is the path's vertical leg, which runs from y = 330 to 450, so the finger rests
    // on the line partway down it.
    finger->graphics.drawCircle(CX + 30, 400, 20);
    finger->graphics.endFill();
    finger->mouseEnabled = false;
    p->addChild(finger);
    return p;
}

std::shared_ptr<Container> crashPage() {
    auto p = page(1, "DON'T TOUCH", "Cars that touch crash, and the level starts over with all its moves.");
    p->addChild(lot(240, 300));
    p->addChild(piece("GridCar", "car1", 2, CX - 40, 390));
    // Turned by 180 degrees about its origin to face the first car. The origins at CX - 40 and CX
    // + 80 have their middle at CX + 20, where the stars are drawn.
    p->addChild(piece("GridCar", "car2", 3, CX + 80, 390, 180));
    auto bang = std::make_shared<Shape>();
    bang->name = "bang";
    bang->graphics.noLine();
    bang->graphics.beginFill(ScreenPalette::ACCENT);
    ScreenDrawing::drawStar(bang->graphics, CX + 20, 390, 52, 24);
    bang->graphics.endFill();
    // The smaller star is filled second in the same shape, so it shows as a core inside the larger
    // one.
    bang->graphics.beginFill(ScreenPalette::DANGER);
    ScreenDrawing::drawStar(bang->graphics, CX + 20, 390, 30, 14);
    bang->graphics.endFill();
    bang->mouseEnabled = false;
    p->addChild(bang);
    return p;
}

// Shows the moves counter and the valet button as a matched pair. The box spans CX - 190 to CX -
// 40, so its middle is CX - 115, where both texts are centred; the valet's circle mirrors it at CX
// + 115, with the same height of 150 around y = 385.
std::shared_ptr<Container> movesPage() {
    auto p = page(2, "MIND YOUR MOVES", "Every drive costs a move.\nStuck? The valet parks them all.");
    p->addChild(lot(240, 300));
    auto counter = std::make_shared<Shape>();
    counter->name = "movesBox";
    counter->graphics.lineStyle(3, ScreenPalette::BAR_EDGE);
    counter->graphics.beginFill(ScreenPalette::BAR);
    counter->graphics.drawRoundRect(CX - 190, 310, 150, 150, 20);
    counter->graphics.endFill();
    counter->mouseEnabled = false;
    p->addChild(counter);
    p->addChild(ScreenDrawing::text("movesLabel", "MOVES", ScreenPalette::LABEL_SIZE, ScreenPalette::LABEL, CX - 115, 326, 140));
    p->addChild(ScreenDrawing::text("movesValue", "3", 64, ScreenPalette::VALUE, CX - 115, 356, 140));
    auto valet = std::make_shared<Shape>();
    valet->name = "valet";
    valet->graphics.lineStyle(3, ScreenPalette::BUTTON_EDGE);
    valet->graphics.beginFill(ScreenPalette::ACCENT_DARK);
    valet->graphics.drawCircle(CX + 115, 385, 75);
    valet->graphics.endFill();
    valet->mouseEnabled = false;
    p->addChild(valet);
    auto cap = std::make_shared<Shape>();
    cap->name = "cap";
    // The icon is drawn around (0, 0), so the shape itself is moved onto the circle's centre.
    cap->x = CX + 115;
    cap->y = 385;
    IconDrawing::valetCap(cap->graphics, 90, ScreenPalette::ICON);
    cap->mouseEnabled = false;
    p->addChild(cap);
    return p;
}

// dir is -1 for left and 1 for right, and it sets the arrow's direction, its nudge and the stage
// edge it stands at. The nudge goes the way the arrow points: 3 units for a size of 50. The
// drawing function holds its own copy of dir.
std::shared_ptr<Clip> arrow(const char* name, int dir, double y) {
    auto button = ScreenDrawing::iconButton(name, 34, ScreenPalette::ACCENT_DARK, [dir](Graphics& g, double size) {
        g.noLine();
        g.beginFill(ScreenPalette::ICON);
        ScreenDrawing::drawArrow(g, dir * size * 0.06, 0, size * 0.7, dir);
        g.endFill();
    });
    button->x = dir < 0 ? 48 : STAGE_WIDTH - 48;
    button->y = y;
    return button;
}

// The pages are added in the order of the index each one passes to page(), so child order and
// position on the strip agree. A further page needs the next index.
void addPages(Clip& help, double arrowsY) {
    auto container = std::make_shared<Container>();
    container->name = "container";
    container->addChild(drawPage());
    container->addChild(crashPage());
    container->addChild(movesPage());
    help.addChild(container);
    help.addChild(arrow("left_arrow", -1, arrowsY));
    help.addChild(arrow("right_arrow", 1, arrowsY));
}

}  // namespace

// The close and play buttons belong to the screen and not to a page, so they stay in place while
// the pages move, and they are added last to lie on top.
void HelpArt::buildHelpScreen(Clip& help) {
    addPages(help, 390);
    auto close = ScreenDrawing::iconButton("closeBtn", 30, ScreenPalette::BUTTON, [](Graphics& g, double size) {
        IconDrawing::cross(g, size, ScreenPalette::ICON);
    });
    // 40 units in from the panel's top right corner: CX + 240 and y = 160, beyond the title's
    // room, which ends at CX + 180.
    close->x = CX + PANEL_W / 2 - 40;
    close->y = PAGE_TOP + 40;
    help.addChild(close);
    // Between the page's two lines of text (they end near y = 665) and its "3 / 3".
    auto play = ScreenDrawing::pillButton("play_btn", 260, 72, ScreenPalette::ACCENT_DARK, "PLAY");
    play->x = CX;
    play->y = 728;
    help.addChild(play);
}

// Here a full-stage background comes first, under the pages, and a single back button takes the
// place of the close and play buttons.
void HelpArt::buildHelpScreen2(Clip& help) {
    auto bg = std::make_shared<Shape>();
    bg->name = "bg";
    bg->graphics.beginFill(ScreenPalette::BAR);
    bg->graphics.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    bg->graphics.endFill();
    help.addChild(bg);
    addPages(help, 390);
    // In the band between the card (ending at y = 840) and the page dots (y = 930).
    auto back = ScreenDrawing::pillButton("backBtn", 340, 54, ScreenPalette::ACCENT_DARK, "BACK TO THE LEVEL");
    back->x = CX;
    back->y = 880;
    help.addChild(back);
}

void HelpArt::buildPaginators(Clip& dot) {
    dot.setTotalFrames(2);
    dot.mouseEnabled = false;
    dot.mouseChildren = false;
    auto disc = std::make_shared<Shape>();
    disc->name = "dot";
    dot.addChild(disc);
    // One disc is redrawn on each frame change. Without the clear, the larger disc of frame 2
    // would still show around the smaller idle one. The handler shares ownership of the disc, so
    // the shape lives as long as the handler does.
    dot.setFrameHandler([disc](Clip&, int frame) {
        disc->graphics.clear();
        disc->graphics.noLine();
        disc->graphics.beginFill(frame == 2 ? ScreenPalette::ACCENT : ScreenPalette::BUTTON_EDGE);
        disc->graphics.drawCircle(0, 0, frame == 2 ? 10 : 8);
        disc->graphics.endFill();
    });
}

}  // namespace zembra
