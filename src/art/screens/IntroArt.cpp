/*
 * Fills the clip it is given with the opening screen: night backdrop, title and tag line, car,
 * play button, sign-in toggle and a hidden message line. Children go in from back to front, so the
 * full-stage backdrop must be added first or it would cover the others. Positions are stage
 * coordinates measured from the middle column CX.
 */
#include "art/screens/IntroArt.h"

#include <memory>

#include "art/ArtLibrary.h"
#include "art/pieces/PiecePalette.h"
#include "art/screens/MenuArt.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;

std::shared_ptr<Shape> lotAtNight() {
    auto bg = std::make_shared<Shape>();
    bg->name = "bg";
    Graphics& g = bg->graphics;
    g.noLine();
    g.beginFill(ScreenPalette::BAR);
    g.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    g.endFill();
    g.beginFill(PiecePalette::ASPHALT);
    g.drawRect(0, 420, STAGE_WIDTH, STAGE_HEIGHT - 420);
    g.endFill();
    g.beginFill(PiecePalette::KERB);
    g.drawRect(0, 412, STAGE_WIDTH, 8);
    g.endFill();
    // Bay lines fanning out under the title.
    g.lineStyle(5, PiecePalette::MARKER, 0.35);
    for (int i = -4; i <= 4; ++i) {
        g.moveTo(CX + i * 90, 420);
        g.lineTo(CX + i * 130, 600);
    }
    return bg;
}

}  // namespace

void IntroArt::buildIntroScreen(Clip& intro) {
    intro.addChild(lotAtNight());
    intro.addChild(ScreenDrawing::text("titleTxt", "ZEMBRA", 96, ScreenPalette::VALUE, CX, 150, 600));
    intro.addChild(ScreenDrawing::text("tagTxt", "Draw the way. Park them all.", 28, ScreenPalette::ACCENT, CX, 275, 600));

    auto car = ArtLibrary::create("GridCar");
    car->name = "car";
    car->gotoAndStop(1);   // car 1, red
    car->mouseEnabled = false;
    car->mouseChildren = false;
    car->rotation = -90;   // nose up, into a bay
    car->x = CX + 54;
    car->y = 470;
    intro.addChild(car);

    auto play = ScreenDrawing::pillButton("introBtn", 260, 90, ScreenPalette::ACCENT_DARK, "PLAY");
    play->x = CX;
    play->y = PLAY_Y;
    intro.addChild(play);
    intro.addChild(MenuArt::signInToggle(CX, PLAY_Y + 110));

    auto message = ScreenDrawing::text("messageTxt", "", 26, ScreenPalette::VALUE, CX, 790, 560);
    message->multiline = true;
    message->visible = false;
    intro.addChild(message);
}

}  // namespace zembra
