#include "art/screens/ResultPopUpArt.h"

#include <memory>

#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double PANEL_W = 500;
constexpr double PANEL_H = 460;
constexpr double PANEL_TOP = 250;

std::shared_ptr<Shape> dimSheet() {
    auto sheet = std::make_shared<Shape>();
    sheet->name = "bg";
    sheet->graphics.beginFill(ScreenPalette::DIM, 0.6);
    sheet->graphics.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    sheet->graphics.endFill();
    return sheet;
}

std::shared_ptr<Shape> panel() {
    auto shape = std::make_shared<Shape>();
    shape->name = "panel";
    shape->graphics.lineStyle(3, ScreenPalette::PANEL_EDGE);
    shape->graphics.beginFill(ScreenPalette::PANEL);
    shape->graphics.drawRoundRect(CX - PANEL_W / 2, PANEL_TOP, PANEL_W, PANEL_H, 28);
    shape->graphics.endFill();
    return shape;
}

std::shared_ptr<Clip> valetBadge() {
    auto badge = std::make_shared<Clip>();
    badge->name = "valetClip";
    auto disc = std::make_shared<Shape>();
    disc->name = "disc";
    disc->graphics.lineStyle(2, ScreenPalette::ICON);
    disc->graphics.beginFill(ScreenPalette::BADGE);
    disc->graphics.drawCircle(0, 0, 18);
    disc->graphics.endFill();
    badge->addChild(disc);
    badge->addChild(ScreenDrawing::text("valetCount", "0", 18, ScreenPalette::ICON, 0, -12, 40));
    return badge;
}

}  // namespace

void ResultPopUpArt::buildLevelWinPopUp(Clip& popup) {
    popup.addChild(dimSheet());
    popup.addChild(panel());
    popup.addChild(ScreenDrawing::text("titleTxt", "LEVEL COMPLETE", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE,
                                       CX, PANEL_TOP + 40, PANEL_W - 40));

    auto stars = std::make_shared<Clip>(STAR_FRAMES);
    stars->name = "starsClip";
    stars->x = CX;
    stars->y = PANEL_TOP + 175;
    auto drawing = std::make_shared<Shape>();
    drawing->name = "stars";
    stars->addChild(drawing);
    stars->setFrameHandler([drawing](Clip&, int frame) {
        Graphics& g = drawing->graphics;
        g.clear();
        g.lineStyle(3, ScreenPalette::PANEL_EDGE);
        for (int i = 0; i < 3; ++i) {
            g.beginFill(i < frame - 1 ? ScreenPalette::STAR_ON : ScreenPalette::STAR_OFF);
            ScreenDrawing::drawStar(g, (i - 1) * 110.0, i == 1 ? -14 : 0, i == 1 ? 50 : 40, i == 1 ? 21 : 17);
            g.endFill();
        }
    });
    popup.addChild(stars);
    popup.addChild(ScreenDrawing::text("movesTxt", "", 22, ScreenPalette::LABEL, CX, PANEL_TOP + 245, PANEL_W - 40));

    const double buttonY = PANEL_TOP + PANEL_H - 100;
    auto prev = ScreenDrawing::pillButton("prevBtn", 130, 64, ScreenPalette::BUTTON, "BACK");
    prev->x = CX - 155;
    prev->y = buttonY;
    auto lock = ScreenDrawing::padlock("lockedIcon", 22);
    lock->x = 48;
    lock->y = 20;
    lock->visible = false;
    prev->addChild(lock);
    popup.addChild(prev);
    auto replay = ScreenDrawing::pillButton("resumeBtn", 130, 64, ScreenPalette::BUTTON, "REPLAY");
    replay->x = CX;
    replay->y = buttonY;
    popup.addChild(replay);
    auto next = ScreenDrawing::pillButton("nextBtn", 130, 64, ScreenPalette::ACCENT_DARK, "NEXT");
    next->x = CX + 155;
    next->y = buttonY;
    popup.addChild(next);
}

void ResultPopUpArt::buildLevelLosePopUp(Clip& popup) {
    popup.addChild(dimSheet());
    popup.addChild(panel());
    popup.addChild(ScreenDrawing::text("titleTxt", "OUT OF MOVES", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE,
                                       CX, PANEL_TOP + 40, PANEL_W - 40));
    popup.addChild(ScreenDrawing::text("hintTxt", "Try again, or let the valet park them.", 22,
                                       ScreenPalette::LABEL, CX, PANEL_TOP + 130, PANEL_W - 60));

    auto retry = ScreenDrawing::pillButton("retryBtn", 300, 70, ScreenPalette::BUTTON, "RETRY");
    retry->x = CX;
    retry->y = PANEL_TOP + 250;
    popup.addChild(retry);
    auto valet = ScreenDrawing::pillButton("mc_valet", 300, 70, ScreenPalette::ACCENT_DARK, "VALET");
    valet->x = CX;
    valet->y = PANEL_TOP + 350;
    auto badge = valetBadge();
    badge->x = 140;
    badge->y = -30;
    valet->addChild(badge);
    popup.addChild(valet);
}

void ResultPopUpArt::buildPauseMenu(Clip& menu) {
    menu.addChild(dimSheet());
    menu.addChild(panel());
    menu.addChild(ScreenDrawing::text("titleTxt", "PAUSED", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX,
                                      PANEL_TOP + 40, PANEL_W - 40));
    auto resume = ScreenDrawing::pillButton("resumeBtn", 300, 70, ScreenPalette::ACCENT_DARK, "RESUME");
    resume->x = CX;
    resume->y = PANEL_TOP + 200;
    menu.addChild(resume);
    auto replay = ScreenDrawing::pillButton("replayBtn", 300, 70, ScreenPalette::BUTTON, "REPLAY");
    replay->x = CX;
    replay->y = PANEL_TOP + 300;
    menu.addChild(replay);
}

}  // namespace zembra
