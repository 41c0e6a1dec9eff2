/*
 * Lays out the pause menu down a centred panel: title, four wide pills, then a row of four round
 * buttons. Everything is placed from CX and TOP, so changing TOP moves the panel and its contents
 * together. Icons come in as painter functions, which are called once while the menu is built. The
 * backdrop goes in first because later children are drawn over it.
 */
#include "art/screens/PauseMenuArt.h"

#include "art/screens/IconDrawing.h"
#include "art/screens/ResultPopUpArt.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double TOP = 140;

std::shared_ptr<Clip> pillWithIcon(const char* name, double width, std::uint32_t fill, const char* caption,
                                   void (*icon)(Graphics&, double, std::uint32_t), double x, double y) {
    auto button = ScreenDrawing::pillButton(name, width, 76, fill, caption);
    auto picture = std::make_shared<Shape>();
    picture->name = "icon";
    icon(picture->graphics, 34, ScreenPalette::ICON);
    picture->x = -width / 2 + 40;
    // Index 1 lies between the face at 0 and the pressed shade, which a press then raises over
    // icon and caption alike.
    button->addChildAt(picture, 1);
    // The caption is centred on the whole pill, so it moves right to balance the icon, which is at
    // -150 for a width of 380.
    button->as<TextField>("caption")->x += 18;
    button->x = x;
    button->y = y;
    return button;
}

std::shared_ptr<Clip> roundIcon(const char* name, double x, double y, void (*icon)(Graphics&, double, std::uint32_t),
                                const char* caption) {
    // iconButton hands its painter no colour, so the lambda supplies it.
    auto button = ScreenDrawing::iconButton(
        name, 38, ScreenPalette::BUTTON, [icon](Graphics& g, double size) { icon(g, size, ScreenPalette::ICON); },
        caption);
    button->x = x;
    button->y = y;
    return button;
}

}  // namespace

void PauseMenuArt::buildPauseMenu(Clip& menu) {
    auto bg = std::make_shared<Container>();
    bg->name = "bg";
    bg->addChild(ScreenDrawing::dimSheet("sheet"));
    bg->addChild(ScreenDrawing::panel("panel", CX, TOP, 540, 680));
    menu.addChild(bg);
    menu.addChild(ScreenDrawing::text("titleTxt", "PAUSED", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX,
                                      TOP + 34, 480));

    menu.addChild(pillWithIcon("resumeBtn", 380, ScreenPalette::ACCENT_DARK, "RESUME", IconDrawing::play, CX, TOP + 160));
    menu.addChild(pillWithIcon("levelSelectionBtn", 380, ScreenPalette::BUTTON, "LEVEL MAP", IconDrawing::road, CX,
                               TOP + 260));
    menu.addChild(pillWithIcon("menuBtn", 380, ScreenPalette::BUTTON, "MAIN MENU", IconDrawing::house, CX, TOP + 355));
    menu.addChild(pillWithIcon("helpBtn", 380, ScreenPalette::BUTTON, "HOW TO PLAY", IconDrawing::question, CX,
                               TOP + 450));

    constexpr double ICONS = TOP + 565;
    constexpr double STEP = 112;
    auto mute = ResultPopUpArt::muteButton(38, "SOUND");
    // Four buttons have no middle one, so the centres fall at -168, -56, 56 and 168 from CX; with
    // radius 38 the row reaches 206, inside the panel's half width of 270.
    mute->x = CX - 1.5 * STEP;
    mute->y = ICONS;
    menu.addChild(mute);
    menu.addChild(roundIcon("facebookBtn", CX - 0.5 * STEP, ICONS, IconDrawing::facebook, "SHARE"));
    menu.addChild(roundIcon("twitterBtn", CX + 0.5 * STEP, ICONS, IconDrawing::bird, "TWEET"));
    menu.addChild(roundIcon("moreGamesBtn", CX + 1.5 * STEP, ICONS, IconDrawing::tiles, "MORE GAMES"));
}

}  // namespace zembra
