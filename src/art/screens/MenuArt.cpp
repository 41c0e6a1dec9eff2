/*
 * Fills the clips it is handed with named children for the menu backdrop, the main menu and the
 * settings, and makes two toggles that other screens can use as well. The small helpers before the
 * class methods wrap ScreenDrawing's buttons and texts with this menu's sizes, icons and
 * positions. State is shown through frames: the badge, the switches, the sign-in pill and the
 * settings picture each redraw or relabel in a frame handler, so other code only has to set a
 * frame. Children are found again by name, so the names are part of the contract.
 */
#include "art/screens/MenuArt.h"

#include <algorithm>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/screens/BackdropArt.h"
#include "art/screens/IconDrawing.h"
#include "art/screens/ResultPopUpArt.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
using Icon = void (*)(Graphics&, double, std::uint32_t);

// The icon is a plain function pointer, captured by value in the drawing callback, which adds the
// icon colour to the graphics and size that iconButton supplies.
std::shared_ptr<Clip> corner(const char* name, Icon icon, double x, double y) {
    auto button = ScreenDrawing::iconButton(name, MenuArt::CORNER_RADIUS, ScreenPalette::BUTTON,
                                            [icon](Graphics& g, double size) { icon(g, size, ScreenPalette::ICON); });
    button->x = x;
    button->y = y;
    return button;
}

constexpr double BADGE_RADIUS = ScreenDrawing::BADGE_RADIUS;
constexpr double BADGE_FONT_SIZE = 18;
constexpr double BADGE_SMALLEST_FONT = 7;

// Fits the number to the disc, then centres it by its measured height. The size goes back to 18
// first, so a short count that follows a long one isn't left with the smaller font.
void fitBadgeText(TextField& number) {
    number.fontSize = BADGE_FONT_SIZE;
    const double room = 2 * BADGE_RADIUS * 0.8;   // across the disc, clear of its rim
    ScreenDrawing::shrinkToFit(number, room, BADGE_SMALLEST_FONT);
    // Measured after the shrinking, because the line height depends on the final font size. With
    // no text there are no lines, and the font size stands in for the height.
    const std::vector<TextLine> lines = number.layoutLines();
    const double h = lines.empty() ? number.fontSize : lines.front().height;
    number.y = -h / 2;
}

// The push badge on the more-games button: a red disc with the number, frame "show" or "hide".
std::shared_ptr<Clip> pushBadge() {
    auto view = std::make_shared<Clip>(2);
    view->name = "pnsView";
    view->addLabel("show", 1);
    view->addLabel("hide", 2);
    // On the button's upper right diagonal: 36 * 0.72 is about 25.9 each way, some 36.7 from the
    // centre, so the badge's middle lies almost on the rim.
    view->x = MenuArt::CORNER_RADIUS * 0.72;
    view->y = -MenuArt::CORNER_RADIUS * 0.72;
    auto disc = ScreenDrawing::badgeDisc();
    view->addChild(disc);
    auto number = ScreenDrawing::text("badgeId", "", BADGE_FONT_SIZE, ScreenPalette::VALUE, 0, -12, 2 * BADGE_RADIUS);
    view->addChild(number);
    // Shown, the badge is drawn at 0.8 of its size and its text fits inside the disc whatever
    // the count: a long one gets a smaller size, centred both ways. So the screen writes the
    // text before it shows the badge.
    view->setFrameHandler([disc, number](Clip& self, int frame) {
        disc->visible = frame == 1;
        number->visible = frame == 1;
        self.scaleX = self.scaleY = frame == 1 ? 0.8 : 1.0;
        if (frame == 1) fitBadgeText(*number);
    });
    view->gotoAndStop("hide");
    return view;
}

// A wide menu button with its icon near the left end. The measures follow the pill: at 400 x 84
// the icon has size 37.8 and sits at x -154, at 420 x 100 it has size 45 and sits at -164. The
// pill is centred across the stage until a caller moves it.
std::shared_ptr<Clip> menuPill(const char* name, double y, std::uint32_t fill, const char* caption, Icon icon,
                               double width = 400, double height = 84) {
    auto button = ScreenDrawing::pillButton(name, width, height, fill, caption);
    auto picture = std::make_shared<Shape>();
    picture->name = "icon";
    icon(picture->graphics, height * 0.45, ScreenPalette::ICON);
    picture->x = -width / 2 + 46;
    // Index 1 puts the icon above the pill's first child and below the children after it, a
    // pressed shade among them if it lies there. The caption then moves right to make room.
    button->addChildAt(picture, 1);
    button->as<TextField>("caption")->x += 16;
    button->x = CX;
    button->y = y;
    return button;
}

// The caption may take 180 of the 200 width, and 12 is the smallest font passed for the fit, so a
// longer caption gets smaller letters instead of running over the ends.
std::shared_ptr<Clip> smallPill(const char* name, double x, double y, const char* caption) {
    constexpr double W = 200, H = 64;
    auto button = ScreenDrawing::pillButton(name, W, H, ScreenPalette::BUTTON, caption);
    ScreenDrawing::shrinkToFit(*button->as<TextField>("caption"), W - 20, 12);
    button->x = x;
    button->y = y;
    return button;
}

// A settings row's name. The position given is the middle of a 300 wide box, so its left edge is
// at 90 and the rows line up there.
std::shared_ptr<TextField> label(const char* name, const char* content, double y) {
    auto field = ScreenDrawing::text(name, content, 26, ScreenPalette::VALUE, 240, y, 300);
    field->align = TextAlign::LEFT;
    return field;
}

}  // namespace

// The art of the lot goes in first so that the buttons lie over it. The right-hand buttons mirror
// the left ones by using the same inset from the stage's other edge.
void MenuArt::buildGameBG(Clip& backdrop) {
    BackdropArt::buildGameBG(backdrop);
    backdrop.addChild(corner("backBtn", IconDrawing::back, CORNER_INSET, CORNER_TOP));
    auto mute = ResultPopUpArt::muteButton(CORNER_RADIUS, "");
    mute->x = STAGE_WIDTH - CORNER_INSET;
    mute->y = CORNER_TOP;
    backdrop.addChild(mute);
    backdrop.addChild(corner("achievementBtn", IconDrawing::trophy, CORNER_INSET, CORNER_BOTTOM));
    auto more = corner("moreGamesBtn", IconDrawing::tiles, STAGE_WIDTH - CORNER_INSET, CORNER_BOTTOM);
    // Under the pressed shade, which is raised on every press anyway.
    more->addChild(pushBadge());
    backdrop.addChild(more);
}

void MenuArt::buildGameModeScreen(Clip& menu) {
    menu.addChild(ScreenDrawing::text("titleTxt", "ZEMBRA", 88, ScreenPalette::VALUE, CX, 150, 600));
    menu.addChild(ScreenDrawing::text("tagTxt", "Draw the way. Park them all.", 26, ScreenPalette::ACCENT, CX, 262, 600));
    auto car = ArtLibrary::create("GridCar");
    car->name = "car";
    car->gotoAndStop(2);
    // The car is only a picture: neither it nor its parts take the pointer.
    car->mouseEnabled = false;
    car->mouseChildren = false;
    car->x = CX + 30;   // the car's origin is towards its nose
    car->y = 360;
    car->scaleX = car->scaleY = 0.8;
    menu.addChild(car);
    // Positions are the pills' middles. PLAY covers 430 to 530 and the next three 558 to 642, 658
    // to 742 and 758 to 842, so a taller pill or a new row has to fit into gaps of 28 and 16.
    menu.addChild(menuPill("puzzleMode", 480, ScreenPalette::ACCENT_DARK, "PLAY", IconDrawing::play, 420, 100));
    menu.addChild(menuPill("help", 600, ScreenPalette::BUTTON, "HOW TO PLAY", IconDrawing::question));
    menu.addChild(menuPill("store", 700, ScreenPalette::BUTTON, "STORE", IconDrawing::bag));
    menu.addChild(menuPill("setting", 800, ScreenPalette::BUTTON, "SETTINGS", IconDrawing::gear));
    // Below the four, between the backdrop's corner buttons: lots made by hand and by code.
    menu.addChild(smallPill("lotEditor", CX - 108, MenuArt::CORNER_BOTTOM, "MAKE A LOT"));
    menu.addChild(smallPill("codeField", CX + 108, MenuArt::CORNER_BOTTOM, "ENTER A CODE"));
}

std::shared_ptr<Clip> MenuArt::onOffSwitch(const std::string& name, double centreX, double centreY) {
    constexpr double W = 112, H = 56;
    auto toggle = std::make_shared<Clip>(2);
    toggle->name = name;
    // Presses land on the switch as a whole, not on its track, knob or text.
    toggle->mouseChildren = false;
    auto track = std::make_shared<Shape>();
    track->name = "track";
    toggle->addChild(track);
    auto knob = std::make_shared<Shape>();
    knob->name = "knob";
    toggle->addChild(knob);
    auto state = ScreenDrawing::text("stateTxt", "", 16, ScreenPalette::VALUE, 0, -10, 60);
    toggle->addChild(state);
    toggle->setFrameHandler([track, knob, state](Clip&, int frame) {
        const bool on = frame == 2;
        // The shapes are redrawn from nothing on each frame change; without the clearing, the old
        // knob would stay beside the new one.
        track->graphics.clear();
        track->graphics.lineStyle(3, ScreenPalette::BUTTON_EDGE);
        track->graphics.beginFill(on ? ScreenPalette::GO : ScreenPalette::BUTTON);
        track->graphics.drawRoundRect(-W / 2, -H / 2, W, H, H);
        track->graphics.endFill();
        knob->graphics.clear();
        knob->graphics.noLine();
        knob->graphics.beginFill(ScreenPalette::ICON);
        // The knob's middle is at 28 when on and -28 when off, with radius 22, which leaves 6 to
        // the track's edge.
        knob->graphics.drawCircle(on ? W / 2 - H / 2 : -W / 2 + H / 2, 0, H / 2 - 6);
        knob->graphics.endFill();
        state->text = on ? "ON" : "OFF";
        // The word goes on the side the knob leaves free. Its middle is at -26 when on and 26 when
        // off, and taking off 30, half the field's width, gives the left edge: -56 or -4.
        state->x = (on ? -W / 4 + 2 : W / 4 - 2) - 30;
    });
    auto shade = std::make_shared<Shape>();
    shade->name = "pressed";
    shade->graphics.beginFill(ScreenPalette::DIM, 0.35);
    // The same outline as the track, so the shade covers the switch exactly when it is pressed.
    shade->graphics.drawRoundRect(-W / 2, -H / 2, W, H, H);
    shade->graphics.endFill();
    ScreenDrawing::addPressedState(*toggle, shade);
    toggle->x = centreX;
    toggle->y = centreY;
    return toggle;
}

// Built from a menu pill, whose default place across the stage is overwritten here. The second
// frame has to be added before a caller can switch to "SIGN OUT"; only the words change, so the
// icon and the caption's place stay as they were.
std::shared_ptr<Clip> MenuArt::signInToggle(double centreX, double centreY) {
    auto toggle = menuPill("loginMc", centreY, ScreenPalette::SIGN, "SIGN IN", IconDrawing::player, 300, 72);
    toggle->x = centreX;
    toggle->setTotalFrames(2);
    auto caption = toggle->as<TextField>("caption");
    toggle->setFrameHandler([caption](Clip&, int frame) { caption->text = frame == 2 ? "SIGN OUT" : "SIGN IN"; });
    return toggle;
}

void MenuArt::buildSetting(Clip& setting) {
    setting.addChild(ScreenDrawing::text("titleTxt", "SETTINGS", ScreenPalette::TITLE_SIZE + 8, ScreenPalette::VALUE,
                                         CX, 150, 500));
    // Added before the rows so that they draw over it. It reaches from 230 to 820, and the last
    // row, the sign-in pill, ends at 766.
    setting.addChild(ScreenDrawing::panel("panel", CX, 230, 520, 590));

    setting.addChild(label("carNumbersTxt", "CAR NUMBERS", 290));
    // A switch is placed by its middle and a label by its top, hence the 16 between the two
    // values; the colour aid row keeps the same offset.
    setting.addChild(onOffSwitch("toggleClip", CX + 170, 306));
    // The picture follows the switch: a car and its spot, with or without their number.
    auto picture = std::make_shared<Clip>(2);
    // Two children are called "clip": this one, directly in the settings, and the one inside the
    // car that carries its number.
    picture->name = "clip";
    picture->mouseEnabled = false;
    picture->mouseChildren = false;
    auto car = ArtLibrary::create("GridCar");
    car->name = "car";
    car->gotoAndStop(1);
    car->x = CX - 70;
    car->y = 410;
    car->scaleX = car->scaleY = 0.9;
    picture->addChild(car);
    auto spot = ArtLibrary::create("GridTarget");
    spot->name = "spot";
    spot->gotoAndStop(1);
    spot->x = CX + 110;
    spot->y = 410;
    spot->scaleX = spot->scaleY = 0.9;
    picture->addChild(spot);
    auto carNumber = car->as<Clip>("clip");
    auto spotNumber = spot->child("numClip");
    // Frames mean the same as on the switch: 1 without numbers, 2 with them. The car's number has
    // its own frames and is passed the frame, while the spot's is just shown or hidden. The
    // switch's handler doesn't touch this clip, so its frame has to be set separately.
    picture->setFrameHandler([carNumber, spotNumber](Clip&, int frame) {
        carNumber->gotoAndStop(frame);
        spotNumber->visible = frame == 2;
    });
    setting.addChild(picture);

    setting.addChild(label("colourAidTxt", "COLOUR AID", 520));
    setting.addChild(onOffSwitch("colourAidClip", CX + 170, 536));
    auto hint = ScreenDrawing::text("colourAidHintTxt", "Each car and its spot carry the same shape.", 18,
                                    ScreenPalette::LABEL, CX, 580, 460, false);
    setting.addChild(hint);

    setting.addChild(ScreenDrawing::text("accountTxt", "GAME SERVICES", 20, ScreenPalette::LABEL, CX, 650, 460));
    setting.addChild(signInToggle(CX, 730));
}

}  // namespace zembra
