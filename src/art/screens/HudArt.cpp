/*
 * Lays out the in-game bar once, from left to right: level, parked count, moves and pause button.
 * Later changes come through the named texts and through the frames of two clips, the ring around
 * the moves and the mute badge, whose frame handlers redraw or hide their shape. Children are
 * added from back to front, so the ring must come before the moves and the badge after the pause
 * button.
 */
#include "art/screens/HudArt.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "art/screens/IconDrawing.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"

namespace zembra {

namespace {

// Centres of the read-outs. With blocks 130 wide they span 15 to 145, 160 to 290 and 320 to 450,
// which leaves gaps for the hairlines at 152.5, 305 and 462.5.
constexpr double LEVEL_X = 80;
constexpr double PARKED_X = 225;
constexpr double MOVES_X = 385;
constexpr double PAUSE_X = 525;
constexpr double LABEL_Y = 14;
constexpr double VALUE_Y = 38;
constexpr double BLOCK_WIDTH = 130;

// centreX is measured in the container given, so the same helper serves the bar and moveClip. The
// child's name is the label plus "Label", such as "PARKEDLabel".
void addBlock(Container& into, const char* label, double centreX) {
    into.addChild(ScreenDrawing::text(std::string(label) + "Label", label, ScreenPalette::LABEL_SIZE,
                                      ScreenPalette::LABEL, centreX, LABEL_Y, BLOCK_WIDTH));
}

}  // namespace

void HudArt::buildHUD(Clip& hud) {
    auto back = ScreenDrawing::barBack(WIDTH, HEIGHT);
    // Hairlines between the three read-outs.
    back->graphics.lineStyle(1, ScreenPalette::BAR_EDGE);
    for (double x : {152.5, 305.0, 462.5}) {
        back->graphics.moveTo(x, 18);
        back->graphics.lineTo(x, HEIGHT - 18);
    }
    hud.addChild(back);

    addBlock(hud, "LEVEL", LEVEL_X);
    hud.addChild(ScreenDrawing::text("levelNumTxt", "1", ScreenPalette::VALUE_SIZE, ScreenPalette::VALUE, LEVEL_X,
                                     VALUE_Y, BLOCK_WIDTH));
    addBlock(hud, "PARKED", PARKED_X);
    hud.addChild(ScreenDrawing::text("parkedTxt", "0/0", ScreenPalette::VALUE_SIZE, ScreenPalette::VALUE,
                                     PARKED_X, VALUE_Y, BLOCK_WIDTH));

    // The warning ring sits under the moves so the number stays readable while it pulses.
    auto effect = std::make_shared<Clip>(EFFECT_FRAMES);
    effect->name = "mc_effect";
    effect->x = MOVES_X;
    effect->y = HEIGHT / 2;
    auto ring = std::make_shared<Shape>();
    ring->name = "ring";
    effect->addChild(ring);
    effect->setFrameHandler([ring](Clip&, int frame) {
        ring->graphics.clear();
        // Frame 1 leaves the ring cleared, so a clip stopped there shows nothing.
        if (frame <= 1) return;
        // Frames 2 to 31 map to a phase from 0 to 1, and the cosine turns that into a pulse that
        // rises from 0 to about 1 near frame 16 and falls back to 0. The first and last of these
        // frames look alike, so a loop from 31 to 2 has no jump. The frame count has to stay above
        // 2 for the division.
        const double phase = static_cast<double>(frame - 2) / (EFFECT_FRAMES - 2);
        const double pulse = 0.5 - 0.5 * std::cos(phase * 2 * std::numbers::pi);
        ring->graphics.lineStyle(4 + 4 * pulse, ScreenPalette::ACCENT, 0.35 + 0.65 * pulse);
        ring->graphics.beginFill(ScreenPalette::ACCENT, 0.18 * pulse);
        // Each offset grows by half of what its side grows, which keeps the box centred. At full
        // pulse it is 132 x 90 with a line of 8, reaching 49 units up and down, just inside the
        // bar's half height of 50.
        ring->graphics.drawRoundRect(-62 - 4 * pulse, -42 - 3 * pulse, 124 + 8 * pulse, 84 + 6 * pulse, 16);
        ring->graphics.endFill();
    });
    hud.addChild(effect);

    // Label and number share one clip, so they can be moved or scaled together. The clip stands at
    // MOVES_X, hence the centre of 0 inside it.
    auto moveClip = std::make_shared<Clip>();
    moveClip->name = "moveClip";
    moveClip->x = MOVES_X;
    addBlock(*moveClip, "MOVES", 0);
    moveClip->addChild(ScreenDrawing::text("moveTxt", "0", ScreenPalette::VALUE_SIZE, ScreenPalette::VALUE, 0,
                                           VALUE_Y, BLOCK_WIDTH));
    hud.addChild(moveClip);

    auto pause = ScreenDrawing::roundButton("pauseBtn", 32, ScreenPalette::BUTTON);
    pause->x = PAUSE_X;
    pause->y = HEIGHT / 2;
    auto bars = std::make_shared<Shape>();
    bars->name = "icon";
    bars->graphics.beginFill(ScreenPalette::ICON);
    bars->graphics.drawRoundRect(-11, -13, 8, 26, 2);
    bars->graphics.drawRoundRect(3, -13, 8, 26, 2);
    bars->graphics.endFill();
    pause->addChild(bars);
    hud.addChild(pause);

    // Frame 2: the sound is off, shown as a crossed-out speaker on the pause button's corner.
    auto mute = std::make_shared<Clip>(2);
    mute->name = "muteIcon";
    // The badge overlaps the pause button, so it lets taps through to it.
    mute->mouseEnabled = false;
    mute->mouseChildren = false;
    mute->x = PAUSE_X - 26;
    mute->y = HEIGHT / 2 + 24;
    auto badge = std::make_shared<Shape>();
    badge->name = "badge";
    badge->graphics.lineStyle(2, ScreenPalette::ICON);
    badge->graphics.beginFill(ScreenPalette::BADGE);
    badge->graphics.drawCircle(0, 0, 14);
    badge->graphics.endFill();
    IconDrawing::speaker(badge->graphics, 16, ScreenPalette::ICON, true);
    mute->addChild(badge);
    mute->setFrameHandler([badge](Clip&, int frame) { badge->visible = frame == 2; });
    // Holds the clip on the frame for sound on. This comes after the handler is set, since the
    // handler is what hides the badge.
    mute->gotoAndStop(1);
    hud.addChild(mute);
}

}  // namespace zembra
