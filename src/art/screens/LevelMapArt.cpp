/*
 * Draws the level icons and puts the level map together from scenery, road positions and cars.
 * Frames carry the state of the moving parts: each builder makes its children once and leaves a
 * frame handler that shows, hides or redraws them. The map itself sits in one container, layered
 * from scenery through level icons and cars to the tap hint, while the two corner buttons are
 * added to the screen beside it. Positions along the road come from LevelMapRoad, so icons, cars
 * and hint follow it.
 */
#include "art/screens/LevelMapArt.h"

#include <cstdint>
#include <memory>
#include <string>

#include "art/ArtLibrary.h"
#include "art/pieces/PieceDrawing.h"
#include "art/screens/LevelMapPalette.h"
#include "art/screens/LevelMapRoad.h"
#include "art/screens/LevelMapScenery.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

using P = LevelMapPalette;

// The yellow and blue are shared by the player's car and the pit-stop cars, so a car waiting in a
// bay matches the one the player then drives.
constexpr std::uint32_t RED_CAR = 0xFF3300;
constexpr std::uint32_t YELLOW_CAR = 0xFFCC00;
constexpr std::uint32_t BLUE_CAR = 0x0099FF;
constexpr double CAR_SCALE = 0.44;

// A small top view of a car, centred on its origin and facing +x, drawn with the board's car.
std::shared_ptr<Container> carBody(const std::string& name, std::uint32_t colour) {
    auto car = std::make_shared<Container>();
    car->name = name;
    car->scaleX = CAR_SCALE;
    car->scaleY = CAR_SCALE;
    // A container's own scale does not apply to its position, so the offset is scaled by hand: 30
    // x 0.44 = 13.2 units forward brings the middle of the body onto the parent's origin.
    car->x = 30 * CAR_SCALE;   // the board's car is centred 30 units behind its origin
    auto under = std::make_shared<Shape>();
    under->name = "chassis";
    PieceDrawing::drawShadow(under->graphics, -86, 26);
    PieceDrawing::drawWheels(under->graphics, 2, -72);
    car->addChild(under);
    auto body = std::make_shared<Shape>();
    body->name = "body";
    PieceDrawing::drawCarBody(body->graphics, colour);
    car->addChild(body);
    auto details = std::make_shared<Shape>();
    details->name = "details";
    PieceDrawing::drawCarDetails(details->graphics);
    car->addChild(details);
    return car;
}

// A mechanic seen from above: shoulders and a cap.
void drawMechanic(Graphics& g, double x, double y, std::uint32_t suit) {
    g.lineStyle(1, 0x000000, 0.35);
    g.beginFill(suit);
    g.drawEllipse(x - 8, y - 5, 16, 10);
    g.endFill();
    g.beginFill(0xF2C9A0);
    g.drawCircle(x, y, 4);
    g.endFill();
}

// The three cars are built at once and each frame shows exactly one of them, so a change of colour
// is a change of frame. The labels let callers pick it by name.
void buildPlayerCar(Clip& car) {
    car.setTotalFrames(3);
    car.addLabel("RED", 1);
    car.addLabel("YELLOW", 2);
    car.addLabel("BLUE", 3);
    auto red = car.addChild(carBody("red", RED_CAR));
    auto yellow = car.addChild(carBody("yellow", YELLOW_CAR));
    auto blue = car.addChild(carBody("blue", BLUE_CAR));
    car.setFrameHandler([red, yellow, blue](Clip&, int frame) {
        red->visible = frame == 1;
        yellow->visible = frame == 2;
        blue->visible = frame == 3;
    });
}

// A pit-stop car: frame 1 an empty bay, then the car, then the crew around it; the last frame is
// the car ready and waiting for the player.
void buildPitCar(Clip& clip, std::uint32_t colour, std::uint32_t suit, int frames) {
    clip.setTotalFrames(frames);
    auto bay = std::make_shared<Shape>();
    bay->name = "bay";
    bay->graphics.lineStyle(2, P::LANE_MARK);
    bay->graphics.moveTo(-30, -17);
    bay->graphics.lineTo(30, -17);
    bay->graphics.moveTo(-30, 17);
    bay->graphics.lineTo(30, 17);
    clip.addChild(bay);
    auto car = clip.addChild(carBody("car", colour));
    auto crew = std::make_shared<Shape>();
    crew->name = "crew";
    drawMechanic(crew->graphics, -8, -26, suit);
    drawMechanic(crew->graphics, 14, 26, suit);
    drawMechanic(crew->graphics, -30, 24, suit);
    clip.addChild(crew);
    clip.setFrameHandler([car, crew, frames](Clip&, int frame) {
        car->visible = frame >= 2;
        // From three frames up, the first test alone decides: frame 2 has the car by itself and
        // the crew joins at frame 3. The second test matters for a clip of just two frames, where
        // frame 2 is also the last and has to show car and crew together.
        crew->visible = frame >= 3 || (frame == frames && frame >= 2);
    });
}

// Frame 1 hides the bubble and frame 2 shows it. The hint takes no mouse input, so a tap on it
// goes through to what lies beneath.
void buildTapHint(Clip& hint) {
    hint.setTotalFrames(2);
    hint.mouseEnabled = false;
    hint.mouseChildren = false;
    auto bubble = std::make_shared<Container>();
    bubble->name = "bubble";
    auto back = std::make_shared<Shape>();
    back->name = "back";
    Graphics& g = back->graphics;
    g.lineStyle(3, P::BUTTON);
    g.beginFill(P::HINT, 0.92);
    g.drawRoundRect(-140, -24, 280, 48, 24);
    g.endFill();
    // The pointer up to level 1.
    g.noLine();
    g.beginFill(P::HINT, 0.92);
    g.moveTo(-14, -24);
    g.lineTo(0, -44);
    g.lineTo(14, -24);
    g.lineTo(-14, -24);
    g.endFill();
    bubble->addChild(back);
    bubble->addChild(ScreenDrawing::text("hintTxt", "TAP A LEVEL TO PLAY", 20, P::HINT_TEXT, 0, -13, 270));
    hint.addChild(bubble);
    hint.setFrameHandler([bubble](Clip&, int frame) { bubble->visible = frame == 2; });
}

// The flag picks the picture: a trophy when true, an arrow pointing left when false. The button is
// the same for both.
std::shared_ptr<Clip> cornerButton(const std::string& name, double x, double y, bool trophy) {
    auto button = ScreenDrawing::roundButton(name, 34, ScreenPalette::BUTTON);
    button->x = x;
    button->y = y;
    auto icon = std::make_shared<Shape>();
    icon->name = "icon";
    Graphics& g = icon->graphics;
    g.noLine();
    if (trophy) {
        g.beginFill(P::GOLD);
        g.moveTo(-14, -15);
        g.lineTo(14, -15);
        g.curveTo(14, 6, 0, 6);
        g.curveTo(-14, 6, -14, -15);
        g.endFill();
        g.beginFill(P::GOLD);
        // The stem starts at y = 5 and the cup ends at 6, and the foot starts at 11 while the stem
        // ends at 12; the overlap of one unit keeps gaps from showing between the parts.
        g.drawRect(-3, 5, 6, 7);
        g.drawRoundRect(-11, 11, 22, 6, 2);
        g.endFill();
    } else {
        g.beginFill(ScreenPalette::ICON);
        ScreenDrawing::drawArrow(g, -2, 0, 30, -1);
        g.endFill();
    }
    button->addChild(icon);
    return button;
}

}  // namespace

// The icon's parts sit ICON_DROP below its origin, and the map places the icon that much higher,
// so the two cancel out and the face lands on the road's button point. A change to one side needs
// the same change to the other.
void LevelMapArt::buildLevelIcons(Clip& icon) {
    icon.setTotalFrames(ICON_FRAMES);
    // Makes the icon itself the target of a tap, whichever part of it was touched.
    icon.mouseChildren = false;
    auto face = std::make_shared<Shape>();
    face->name = "face";
    face->y = ICON_DROP;
    icon.addChild(face);
    auto lock = ScreenDrawing::padlock("lockIcon", 22);
    lock->y = ICON_DROP + 4;
    icon.addChild(lock);
    // The text starts empty and is left for the icon's user to fill in. It is placed by its top,
    // so it is raised by 0.62 of its size, about 15 units for 24, to look centred on the face.
    const double size = 24;
    auto text = ScreenDrawing::text("levelNumText", "", size, P::BUTTON_TEXT, 0, ICON_DROP - size * 0.62,
                                    2 * ICON_RADIUS);
    icon.addChild(text);
    icon.setFrameHandler([face, lock, text](Clip&, int frame) {
        Graphics& g = face->graphics;
        // The face is redrawn from nothing for each frame, and lock and text colour are reset
        // before the switch. Otherwise the faded text of frame 6 would stay when the icon goes
        // back to another state.
        g.clear();
        lock->visible = frame == 4;
        text->colour = P::BUTTON_TEXT;
        switch (frame) {
            case 2:   // the current level: larger, gold, with a ring
                g.lineStyle(5, P::CURRENT_RING);
                g.beginFill(P::CURRENT);
                g.drawCircle(0, 0, ICON_RADIUS + 4);
                g.endFill();
                break;
            case 4:
                g.lineStyle(3, P::LOCKED_EDGE);
                g.beginFill(P::LOCKED);
                g.drawCircle(0, 0, ICON_RADIUS);
                g.endFill();
                break;
            // The pressed face is 2 units smaller in radius, so the button seems to sink under the
            // finger.
            case 5:
                g.lineStyle(3, P::BUTTON_EDGE);
                g.beginFill(P::PRESSED);
                g.drawCircle(0, 0, ICON_RADIUS - 2);
                g.endFill();
                break;
            case 6:
                g.lineStyle(3, P::LOCKED_EDGE, 0.6);
                g.beginFill(P::BUTTON, 0.6);
                g.drawCircle(0, 0, ICON_RADIUS);
                g.endFill();
                text->colour = P::LOCKED_EDGE;
                break;
            // Frames 1 and 3 have no case of their own and share the plain button face.
            default:
                g.lineStyle(3, P::BUTTON_EDGE);
                g.beginFill(P::BUTTON);
                g.drawCircle(0, 0, ICON_RADIUS);
                g.endFill();
                break;
        }
    });
}

// The usual way in: icons come from the library under "LevelIcons". The other overload does the
// work and lets a caller supply different icons.
void LevelMapArt::buildLevelMapScreen(Clip& screen) {
    buildLevelMapScreen(screen, [] { return ArtLibrary::create("LevelIcons"); });
}

void LevelMapArt::buildLevelMapScreen(Clip& screen, const IconMaker& makeIcon) {
    auto container = std::make_shared<Clip>();
    container->name = "container";
    LevelMapScenery::addTiles(*container);
    LevelMapScenery::addLandmarks(*container);

    // Added empty, between scenery and icons, so whatever is drawn into it later covers the ground
    // but not the buttons. It takes no mouse input.
    auto drawContainer = std::make_shared<Container>();
    drawContainer->name = "drawContainer";
    drawContainer->mouseEnabled = false;
    container->addChild(drawContainer);

    // Levels count from 1 in both the name and the road lookup, so "level_1" stands at button(1).
    // makeIcon runs once per level and has to return a new clip each time, because each one gets
    // its own name and place.
    for (int n = 1; n <= LevelMapRoad::LEVELS; ++n) {
        auto icon = makeIcon();
        icon->name = "level_" + std::to_string(n);
        const Point at = LevelMapRoad::button(n);
        icon->x = at.x;
        icon->y = at.y - ICON_DROP;
        container->addChild(icon);
    }

    auto yellow = std::make_shared<Clip>();
    yellow->name = "yellow_mc";
    buildPitCar(*yellow, YELLOW_CAR, 0x3A66C4, YELLOW_MC_FRAMES);
    yellow->x = LevelMapRoad::PIT_STOP_1.x;
    yellow->y = LevelMapRoad::PIT_STOP_1.y;
    // Both pit-stop cars start out hidden and stay so until they are made visible from outside.
    yellow->visible = false;
    container->addChild(yellow);
    auto blue = std::make_shared<Clip>();
    blue->name = "blue_mc";
    buildPitCar(*blue, BLUE_CAR, 0xE0483C, BLUE_MC_FRAMES);
    blue->x = LevelMapRoad::PIT_STOP_2.x;
    blue->y = LevelMapRoad::PIT_STOP_2.y;
    blue->visible = false;
    container->addChild(blue);

    auto car = std::make_shared<Clip>();
    car->name = "car_mc";
    buildPlayerCar(*car);
    car->x = LevelMapRoad::START.x;
    car->y = LevelMapRoad::START.y;
    // The car is layered above the icons, so it must let taps through to the level it stands on.
    car->mouseEnabled = false;
    car->mouseChildren = false;
    container->addChild(car);
    // Unlike the player's car, the pit-stop cars still take taps themselves; only their inner
    // parts are shut off, so the clip as a whole is what gets tapped.
    yellow->mouseChildren = false;
    blue->mouseChildren = false;

    auto hint = std::make_shared<Clip>();
    hint->name = "tapPopUp";
    buildTapHint(*hint);
    const Point first = LevelMapRoad::button(1);
    hint->x = first.x;
    // The pointer's tip is 44 units above the hint's origin, so with 82 it ends 38 units below the
    // centre of level 1.
    hint->y = first.y + 82;
    container->addChild(hint);
    screen.addChild(container);

    const double corner = 60;
    // These positions place the screen's origin at the bottom middle of the stage: x runs half a
    // width to each side and y is negative going up. The buttons are outside the container, so
    // they keep their corners when the map moves.
    screen.addChild(cornerButton("backBtn", -STAGE_WIDTH / 2.0 + corner, -STAGE_HEIGHT + corner, false));
    screen.addChild(cornerButton("achievementBtn", STAGE_WIDTH / 2.0 - corner, -STAGE_HEIGHT + corner, true));
}

}  // namespace zembra
