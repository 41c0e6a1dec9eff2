/*
 * Builds the navigation bar from shared button and text helpers, adding a backing plate first and
 * then four buttons from left to right. Buttons are drawn around their own centre, so each helper
 * takes just an x and sets y to the bar's middle. Parts that change later, such as the padlock,
 * the glow and the count, are named children left in a resting state. The glow keeps no state of
 * its own: it is redrawn from the frame number.
 */
#include "art/screens/NavigationArt.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"

namespace zembra {

namespace {

constexpr double MID_Y = NavigationArt::HEIGHT / 2;
constexpr double BUTTON_RADIUS = 32;
constexpr double VALET_WIDTH = 170;
constexpr double VALET_HEIGHT = 64;

std::shared_ptr<Clip> arrowButton(const char* name, double x, int dir) {
    auto button = ScreenDrawing::roundButton(name, BUTTON_RADIUS, ScreenPalette::BUTTON);
    button->x = x;
    button->y = MID_Y;
    auto icon = std::make_shared<Shape>();
    icon->name = "icon";
    icon->graphics.beginFill(ScreenPalette::ICON);
    // The arrow reaches 13 ahead of its centre and 10.4 behind, with its bulk at the back; the
    // shift of 3 towards the tip brings the triangle's centroid to 3 - 2.6 = 0.4 from the middle.
    ScreenDrawing::drawArrow(icon->graphics, dir * 3, 0, 26, dir);
    icon->graphics.endFill();
    button->addChild(icon);
    // On the button's outer top corner, clear of the arrow.
    auto lock = ScreenDrawing::padlock("lockIcon", 20);
    lock->x = dir * 26;
    lock->y = -22;
    lock->visible = false;
    button->addChild(lock);
    return button;
}

std::shared_ptr<Clip> replayButton(double x) {
    auto button = ScreenDrawing::roundButton("resetBtn", BUTTON_RADIUS, ScreenPalette::BUTTON);
    button->x = x;
    button->y = MID_Y;
    auto icon = std::make_shared<Shape>();
    icon->name = "icon";
    Graphics& g = icon->graphics;
    // Three quarters of a circle with an arrow head: "round again".
    g.lineStyle(5, ScreenPalette::ICON);
    const double r = 13;
    for (int i = 0; i <= 12; ++i) {
        // Twelve steps of 22.5 degrees run from the top (0, -13) to the left (-13, 0), leaving the
        // upper left quarter open.
        const double a = -std::numbers::pi / 2 + i * (1.5 * std::numbers::pi / 12);
        if (i == 0) {
            g.moveTo(r * std::cos(a), r * std::sin(a));
        } else {
            g.lineTo(r * std::cos(a), r * std::sin(a));
        }
    }
    g.noLine();
    g.beginFill(ScreenPalette::ICON);
    g.moveTo(-2, -r - 8);
    g.lineTo(9, -r);
    g.lineTo(-2, -r + 8);
    g.lineTo(-2, -r - 8);
    g.endFill();
    button->addChild(icon);
    return button;
}

std::shared_ptr<Clip> valetButton(double x) {
    auto button = ScreenDrawing::pillButton("mc_valet", VALET_WIDTH, VALET_HEIGHT, ScreenPalette::ACCENT_DARK, "VALET");
    button->x = x;
    button->y = MID_Y;

    auto blink = std::make_shared<Clip>(NavigationArt::BLINK_FRAMES);
    blink->name = "blink";
    auto glow = std::make_shared<Shape>();
    glow->name = "glow";
    blink->addChild(glow);
    blink->setFrameHandler([glow](Clip&, int frame) {
        glow->graphics.clear();
        if (frame <= 1) return;
        // Frame 2 gives phase 0 and the last frame, 41, gives 39 / 39 = 1. The cosine makes on 0
        // at both, so the loop joins without a jump; halfway the line is nearly 10 wide and
        // opaque. The divisor needs BLINK_FRAMES above 2.
        const double phase = static_cast<double>(frame - 2) / (NavigationArt::BLINK_FRAMES - 2);
        const double on = 0.5 - 0.5 * std::cos(phase * 2 * std::numbers::pi);
        glow->graphics.lineStyle(4 + 6 * on, ScreenPalette::ACCENT, 0.2 + 0.8 * on);
        glow->graphics.drawRoundRect(-VALET_WIDTH / 2 - 6, -VALET_HEIGHT / 2 - 6, VALET_WIDTH + 12,
                                     VALET_HEIGHT + 12, VALET_HEIGHT / 2 + 6);
    });
    button->addChild(blink);

    auto badge = std::make_shared<Clip>();
    badge->name = "valetClip";
    badge->x = VALET_WIDTH / 2 - 8;
    badge->y = -VALET_HEIGHT / 2 + 4;
    badge->addChild(ScreenDrawing::badgeDisc());
    badge->addChild(ScreenDrawing::text("valetCount", "0", 18, ScreenPalette::ICON, 0, -12, 40));
    button->addChild(badge);
    return button;
}

}  // namespace

void NavigationArt::buildNavigation(Clip& navigation) {
    auto back = ScreenDrawing::barBack(WIDTH, HEIGHT);
    navigation.addChild(back);

    navigation.addChild(arrowButton("prevBtn", 60, -1));
    navigation.addChild(replayButton(175));
    navigation.addChild(valetButton(355));
    navigation.addChild(arrowButton("nextBtn", 520, 1));
}

}  // namespace zembra
