/*
 * Builds the store screen and the rows for its two offers out of the shared drawing helpers. Both
 * rows take the same background and picture from dressRow and the same button from rowButton, then
 * add their own words. The video row holds two sets of children at once, the offer and the wait,
 * and a frame handler shows one set and hides the other. The valet count and the countdown start
 * as empty texts, to be filled through their names.
 */
#include "art/screens/StoreArt.h"

#include <cmath>
#include <numbers>

#include "art/screens/IconDrawing.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double TOP = 150;
constexpr double PANEL_HEIGHT = 700;
// These four fit a row 540 wide: the picture of radius 48 spans 30 to 126, the words 137 to 363,
// and the button, 150 wide, 373 to 523. Widening one part means moving its neighbours.
constexpr double ICON_X = 78;
constexpr double TEXT_X = 250;      // centre of the row's words, between the picture and the button
constexpr double TEXT_WIDTH = 226;
constexpr double BUTTON_X = 448;

// A clock face: the offer resting until the next valet.
void clockIcon(Graphics& g, double size, std::uint32_t colour) {
    // At size 54 the face has a radius of about 22.7, well inside the row's disc of radius 48.
    // Each hand starts with its own moveTo at the centre, the long one pointing up and the short
    // one right and slightly down.
    const double r = size * 0.42;
    g.lineStyle(size * 0.1, colour);
    g.drawCircle(0, 0, r);
    g.moveTo(0, 0);
    g.lineTo(0, -r * 0.68);
    g.moveTo(0, 0);
    g.lineTo(r * 0.5, r * 0.22);
}

// The row every offer sits on: a rounded strip with a round picture on the left.
void dressRow(Clip& row, std::uint32_t medal, void (*icon)(Graphics&, double, std::uint32_t)) {
    // The strip is added first so that everything added to the row later lies over it.
    auto back = std::make_shared<Shape>();
    back->name = "back";
    back->graphics.lineStyle(3, ScreenPalette::BUTTON_EDGE);
    back->graphics.beginFill(ScreenPalette::BUTTON);
    back->graphics.drawRoundRect(0, 0, StoreArt::ROW_WIDTH, StoreArt::ROW_HEIGHT, 24);
    back->graphics.endFill();
    row.addChild(back);
    auto picture = std::make_shared<Shape>();
    // The video row looks this child up by its name to hide it during the wait, so the two names
    // must match.
    picture->name = "icon";
    picture->graphics.beginFill(medal);
    picture->graphics.drawCircle(0, 0, 48);
    picture->graphics.endFill();
    icon(picture->graphics, 54, ScreenPalette::ICON);
    picture->x = ICON_X;
    picture->y = StoreArt::ROW_HEIGHT / 2;
    row.addChild(picture);
}

std::shared_ptr<Clip> rowButton(const char* name, const char* caption) {
    auto button = ScreenDrawing::pillButton(name, 150, 70, ScreenPalette::ACCENT_DARK, caption);
    button->x = BUTTON_X;
    button->y = StoreArt::ROW_HEIGHT / 2;
    return button;
}

}  // namespace

// The panel runs from y = 150 to 850 and the medal is centred on its top edge, half of it above.
// The close button spans 742 to 818; two rows stacked from LIST_Y with ROW_GAP between them end at
// 700, so they clear it.
void StoreArt::buildStore(Clip& store) {
    auto bg = std::make_shared<Container>();
    bg->name = "bg";
    // The menu backdrop behind the store holds its way back (the back button), so nothing dims
    // it: the sheet stays clear and lets touches through.
    auto sheet = ScreenDrawing::dimSheet("sheet", 0.35);
    sheet->mouseEnabled = false;
    sheet->visible = false;
    bg->addChild(sheet);
    bg->addChild(ScreenDrawing::panel("panel", CX, TOP, 580, PANEL_HEIGHT));
    store.addChild(bg);
    store.addChild(ScreenDrawing::medal(CX, TOP, IconDrawing::valetCap));
    store.addChild(ScreenDrawing::text("titleTxt", "FREE VALETS", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX,
                                       TOP + 70, 500));
    store.addChild(ScreenDrawing::text("valetsTxt", "", 24, ScreenPalette::LABEL, CX, TOP + 125, 500, false));
    auto close = ScreenDrawing::pillButton("closeBtn", 380, 76, ScreenPalette::BUTTON, "BACK TO THE LEVEL");
    close->x = CX;
    close->y = TOP + PANEL_HEIGHT - 70;
    store.addChild(close);
}

void StoreArt::buildStoreRateIcon(Clip& row) {
    dressRow(row, ScreenPalette::SIGN, IconDrawing::star);
    row.addChild(ScreenDrawing::text("titleTxt", "RATE ZEMBRA", 24, ScreenPalette::VALUE, TEXT_X, 42, TEXT_WIDTH));
    row.addChild(ScreenDrawing::text("infoTxt", "+5 VALETS, ONCE", 20, ScreenPalette::ACCENT, TEXT_X, 92, TEXT_WIDTH));
    row.addChild(rowButton("rate_btn", "RATE"));
}

// Children of both states are created up front and stay in the row, so switching frames changes
// visibility only and texts set by name survive the switch.
void StoreArt::buildStoreWatchAVideoIcon(Clip& row) {
    dressRow(row, ScreenPalette::GO, IconDrawing::play);
    auto clock = std::make_shared<Shape>();
    clock->name = "clock";
    clock->graphics.beginFill(ScreenPalette::STAR_OFF);
    clock->graphics.drawCircle(0, 0, 48);
    clock->graphics.endFill();
    clockIcon(clock->graphics, 54, ScreenPalette::ICON);
    // Same centre and same radius as the offer's picture, so one replaces the other in place.
    clock->x = ICON_X;
    clock->y = ROW_HEIGHT / 2;
    row.addChild(clock);
    auto title = ScreenDrawing::text("titleTxt", "WATCH A VIDEO", 24, ScreenPalette::VALUE, TEXT_X, 42, TEXT_WIDTH);
    auto info = ScreenDrawing::text("infoTxt", "+1 VALET", 20, ScreenPalette::ACCENT, TEXT_X, 92, TEXT_WIDTH);
    auto button = rowButton("btn_1", "WATCH");
    // Without a button the words may use the rest of the row: the centre is (78 + 60 + 540) / 2 =
    // 339 and the width 540 - 78 - 80 = 382, which spans 148 to 530.
    const double restX = (ICON_X + 60 + ROW_WIDTH) / 2;
    const double restWidth = ROW_WIDTH - ICON_X - 80;
    auto wait = ScreenDrawing::text("waitTxt", "NEXT FREE VALET IN", 22, ScreenPalette::LABEL, restX, 38, restWidth);
    auto timer = ScreenDrawing::text("timer_txt", "", 44, ScreenPalette::VALUE, restX, 74, restWidth);
    row.addChild(title);
    row.addChild(info);
    row.addChild(button);
    row.addChild(wait);
    row.addChild(timer);
    const auto picture = row.getChildByName("icon");
    row.setTotalFrames(2);
    row.addLabel("available", 1);
    row.addLabel("cooldown", 2);
    // The handler captures shared pointers, so the parts it switches stay alive as long as it
    // does. Frame 1 shows the offer, and any other frame shows the wait.
    row.setFrameHandler([picture, clock, title, info, button, wait, timer](Clip&, int frame) {
        const bool offer = frame == 1;
        for (DisplayObject* part : {picture.get(), static_cast<DisplayObject*>(title.get()),
                                    static_cast<DisplayObject*>(info.get()), static_cast<DisplayObject*>(button.get())}) {
            // The picture comes from a lookup by name, and this check covers a lookup that found
            // nothing.
            if (part) part->visible = offer;
        }
        clock->visible = !offer;
        wait->visible = !offer;
        timer->visible = !offer;
    });
    // Nothing before this hides the waiting parts, so the row has to be sent to frame 1 after the
    // handler is in place.
    row.gotoAndStop(1);
}

}  // namespace zembra
