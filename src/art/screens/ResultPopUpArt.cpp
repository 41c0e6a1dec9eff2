/*
 * Builds the popups shown after a level is won or lost, along with the mute button and valet badge
 * that other screens share. Each build method stacks a dimmed sheet and panel, then texts and
 * buttons, in drawing order and placed from the panel's top edge, TOP. The lose popup is fixed
 * once built. The win popup also listens for being put on the stage and, one frame later, arranges
 * its icon row and panel by whether the rate offer is visible. That step finds its parts by name,
 * so renaming a child breaks it.
 */
#include "art/screens/ResultPopUpArt.h"

#include <cmath>
#include <numbers>

#include "art/screens/IconDrawing.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double ICON_RADIUS = 36;

// The sheet goes in before the panel so that it lies behind it. The win popup later looks up both
// "bg" and "panel" by name to replace the panel.
std::shared_ptr<Container> backdrop(double top, double height) {
    auto bg = std::make_shared<Container>();
    bg->name = "bg";
    bg->addChild(ScreenDrawing::dimSheet("sheet"));
    bg->addChild(ScreenDrawing::panel("panel", CX, top, 540, height));
    return bg;
}

// Takes any callable that accepts graphics, size and colour. It is copied into the drawing
// callback, so it needn't outlive this call.
template <typename Icon>
std::shared_ptr<Clip> roundIcon(const char* name, double x, double y, Icon icon, const char* caption) {
    auto button = ScreenDrawing::iconButton(
        name, ICON_RADIUS, ScreenPalette::BUTTON,
        [icon](Graphics& g, double size) { icon(g, size, ScreenPalette::ICON); }, caption);
    button->x = x;
    button->y = y;
    return button;
}

// A pill with an arrow at one end and a caption beside it.
std::shared_ptr<Clip> arrowPill(const char* name, double width, std::uint32_t fill, const char* caption, int dir) {
    // The direction is -1 for an arrow at the left end and 1 for the right. At width 184 the arrow
    // sits 66 from the middle on its side, and the caption shifts 14 towards the other.
    auto button = ScreenDrawing::pillButton(name, width, 72, fill, caption);
    auto caption_ = button->as<TextField>("caption");
    caption_->x -= dir * 14;   // away from the arrow
    caption_->fontSize = 20;
    auto arrow = std::make_shared<Shape>();
    arrow->name = "arrow";
    arrow->graphics.beginFill(ScreenPalette::ICON);
    ScreenDrawing::drawArrow(arrow->graphics, dir * (width / 2 - 26), 0, 22, dir);
    arrow->graphics.endFill();
    button->addChildAt(arrow, 1);
    return button;
}

}  // namespace

// The button's own icon callback draws nothing, because the picture depends on the sound state.
// The speaker is drawn by volumeControl's frame handler instead, so changing that clip's frame is
// enough to swap it.
std::shared_ptr<Clip> ResultPopUpArt::muteButton(double radius, const char* caption) {
    auto button = ScreenDrawing::iconButton("muteBtn", radius, ScreenPalette::BUTTON, [](Graphics&, double) {}, caption);
    auto volume = std::make_shared<Clip>(2);
    volume->name = "volumeControl";
    auto picture = std::make_shared<Shape>();
    picture->name = "speaker";
    volume->addChild(picture);
    const double size = radius * 1.05;
    volume->setFrameHandler([picture, size](Clip&, int frame) {
        picture->graphics.clear();
        IconDrawing::speaker(picture->graphics, size, frame == 2 ? ScreenPalette::DANGER_LIGHT : ScreenPalette::ICON,
                             frame == 2);
    });
    // Index 2 puts the speaker above the button's first two children; the number depends on the
    // order in which iconButton adds its parts.
    button->addChildAt(volume, 2);
    return button;
}

// The measures scale with the radius: at 20 the font is 21, the text starts 14 above the middle
// and its field is 48 wide, a little more than the disc.
std::shared_ptr<Clip> ResultPopUpArt::valetBadge(double radius) {
    auto badge = std::make_shared<Clip>();
    badge->name = "valetClip";
    auto disc = std::make_shared<Shape>();
    disc->name = "disc";
    disc->graphics.lineStyle(2, ScreenPalette::ICON);
    disc->graphics.beginFill(ScreenPalette::BADGE);
    disc->graphics.drawCircle(0, 0, radius);
    disc->graphics.endFill();
    badge->addChild(disc);
    badge->addChild(ScreenDrawing::text("valetCount", "0", radius * 1.05, ScreenPalette::ICON, 0, -radius * 0.7,
                                        radius * 2.4));
    return badge;
}

void ResultPopUpArt::buildLevelWinPopUp(Clip& popup) {
    constexpr double TOP = 110;
    popup.addChild(backdrop(TOP, 760));
    popup.addChild(ScreenDrawing::text("titleTxt", "LEVEL COMPLETE", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE,
                                       CX, TOP + 34, 480));

    // A parking sign with a tick: every car is in its spot.
    auto sign = std::make_shared<Shape>();
    sign->name = "parkedSign";
    // The sign is drawn in the popup's coordinates, with the shape itself left at the origin. It
    // covers 220 to 332 down the stage, and the letter is set 10 left of the middle to leave room
    // for the tick.
    Graphics& g = sign->graphics;
    g.lineStyle(4, ScreenPalette::ICON);
    g.beginFill(ScreenPalette::SIGN);
    g.drawRoundRect(CX - 56, TOP + 110, 112, 112, 20);
    g.endFill();
    g.noLine();
    sign->x = 0;
    popup.addChild(sign);
    popup.addChild(ScreenDrawing::text("signTxt", "P", 78, ScreenPalette::ICON, CX - 10, TOP + 118, 90));
    auto tick = std::make_shared<Shape>();
    tick->name = "tick";
    tick->graphics.lineStyle(10, ScreenPalette::GO);
    // The tick crosses the sign's lower right part and its long stroke ends 22 beyond the sign's
    // right edge.
    tick->graphics.moveTo(CX + 30, TOP + 196);
    tick->graphics.lineTo(CX + 46, TOP + 212);
    tick->graphics.lineTo(CX + 78, TOP + 170);
    popup.addChild(tick);

    // The middle line of the three level buttons. The outer two are 184 wide and reach from 80 to
    // 264 off the centre, just inside the panel's half width of 270, with the replay button of
    // radius 38 between them.
    constexpr double ROW = TOP + 300;
    auto prev = arrowPill("prevBtn", 184, ScreenPalette::BUTTON, "PREVIOUS", -1);
    prev->x = CX - 172;
    prev->y = ROW;
    // Beside the arrow, on the button's top edge, so the arrow stays readable.
    auto lock = ScreenDrawing::padlock("lockedIcon", 24);
    // Above the button's left end, clear of its arrow and caption.
    lock->x = -70;
    lock->y = -60;
    // Hidden from the start; the previous button looks open until other code shows the lock.
    lock->visible = false;
    prev->addChild(lock);
    popup.addChild(prev);
    auto replay = ScreenDrawing::iconButton(
        "resumeBtn", 38, ScreenPalette::BUTTON,
        [](Graphics& ig, double size) { IconDrawing::replay(ig, size, ScreenPalette::ICON); });
    replay->x = CX;
    replay->y = ROW;
    popup.addChild(replay);
    auto next = arrowPill("nextBtn", 184, ScreenPalette::ACCENT_DARK, "NEXT", 1);
    next->x = CX + 172;
    next->y = ROW;
    popup.addChild(next);

    auto menu = ScreenDrawing::pillButton("mainMenu", 280, 64, ScreenPalette::BUTTON, "MAIN MENU");
    menu->x = CX;
    menu->y = ROW + 100;
    popup.addChild(menu);

    popup.addChild(ScreenDrawing::text("rateUsMsg", "Enjoying the lot? Rate us for 5 free valets!", 20,
                                       ScreenPalette::LABEL, CX, ROW + 156, 480, false));
    // The button sits in a clip of its own whose visibility stands for the whole offer. The layout
    // step below reads that flag and not the message above, so the message has to be hidden along
    // with it.
    auto rate = std::make_shared<Clip>();
    rate->name = "mc_rate";
    rate->x = CX;
    rate->y = ROW + 222;
    auto rateBtn = ScreenDrawing::pillButton("rateUsBtn", 230, 60, ScreenPalette::ACCENT_DARK, "RATE US");
    auto star = std::make_shared<Shape>();
    star->name = "star";
    IconDrawing::star(star->graphics, 30, ScreenPalette::STAR_ON);
    star->x = -88;
    rateBtn->addChildAt(star, 1);
    rateBtn->as<TextField>("caption")->x += 14;
    rate->addChild(rateBtn);
    popup.addChild(rate);

    constexpr double ICONS = TOP + 660;
    // The distance between the middles of the five round buttons, which run from 212 left of the
    // centre to 212 right of it.
    constexpr double STEP = 106;
    popup.addChild(muteButton(ICON_RADIUS, "SOUND"));
    popup.child("muteBtn")->x = CX - 2 * STEP;
    popup.child("muteBtn")->y = ICONS;
    popup.addChild(roundIcon("facebookBtn", CX - STEP, ICONS, IconDrawing::facebook, "SHARE"));
    popup.addChild(roundIcon("twitterBtn", CX, ICONS, IconDrawing::bird, "TWEET"));
    popup.addChild(roundIcon("moreGamesBtn", CX + STEP, ICONS, IconDrawing::tiles, "MORE GAMES"));
    popup.addChild(roundIcon("achievementButton", CX + 2 * STEP, ICONS, IconDrawing::trophy, "AWARDS"));
    // Static, so the layout callback can use the names after this method has returned without
    // capturing them. Each name must belong to a child with a caption, since the loop below looks
    // both up.
    static const char* const ICON_ROW[] = {"muteBtn", "facebookBtn", "twitterBtn", "moreGamesBtn", "achievementButton"};
    // The captions keep a gap between neighbours however long they are.
    for (const char* name : ICON_ROW) {
        auto caption = popup.as<Clip>(name)->as<TextField>("caption");
        const double size = caption->fontSize;
        // Each caption gets 90 of the 106 step.
        ScreenDrawing::shrinkToFit(*caption, STEP - 16);
        // Text hangs from its top, so a smaller font would ride up; half the lost size is added
        // back. A caption cut from 16 to 12, say, moves down by 2.
        caption->y += (size - caption->fontSize) / 2;   // on the same middle line as its neighbours
    }

    // Without the rate offer its band would stand empty: the icon row moves up under the main
    // menu button and the panel ends below it. The popup decides at its set-up whether the offer
    // shows, so the layout follows on the first frame after it is shown, once.
    Clip* self = &popup;   // the listeners belong to the popup, so the popup outlives them
    // The waiting frame listener's id, shared by both callbacks, with 0 for none. It stops a
    // second listener if the popup is added again before the frame comes, and going back to 0 lets
    // the next showing arrange itself anew.
    auto pending = std::make_shared<ListenerId>(0);
    const auto layOut = [self] {
        const bool rate = self->child("mc_rate")->visible;
        // With the offer the icons stay at 770 and the panel is 760 high, as first built. Without
        // it they go to 640 and the panel is 630 high, ending at 740. Both cases are set in full,
        // so a popup shown again can change either way.
        const double icons = rate ? ICONS : ROW + 230;
        for (const char* name : ICON_ROW) self->child(name)->y = icons;
        auto bg = self->as<Container>("bg");
        auto old = bg->getChildByName("panel");
        const int at = bg->getChildIndex(old.get());
        bg->removeChild(old);
        // The new panel takes the old one's index, which keeps it above the dimming sheet.
        bg->addChildAt(ScreenDrawing::panel("panel", CX, TOP, 540, icons - TOP + 100), at);
    };
    popup.addEventListener(EventType::ADDED_TO_STAGE, [self, pending, layOut](Event& e) {
        // Only the popup's own arrival counts, not an event whose target is one of its children.
        if (e.target() != self || *pending != 0) return;
        *pending = self->addEventListener(EventType::ENTER_FRAME, [self, pending, layOut](Event&) {
            layOut();
            self->removeEventListener(*pending);
            *pending = 0;
        });
    });

    // The promotion: a burst that grows at the panel's corner, then the picture in its holder.
    auto anim = std::make_shared<Clip>(STICKER_FRAMES);
    anim->name = "StickerLoaderAnim";
    anim->x = CX + 215;
    anim->y = TOP + 40;
    anim->mouseEnabled = false;
    auto burst = std::make_shared<Shape>();
    burst->name = "burst";
    anim->addChild(burst);
    anim->setFrameHandler([burst](Clip&, int frame) {
        burst->graphics.clear();
        // The first frame is the idle state, left empty after the clearing.
        if (frame <= 1) return;
        // Runs from 1/17 on frame 2 to 1 on frame 18, so the star grows from about 23 to 70 while
        // its opacity rises from about 0.44 to 1. Without the cast, whole-number division would
        // give 0 until the last frame.
        const double t = static_cast<double>(frame - 1) / (STICKER_FRAMES - 1);
        burst->graphics.beginFill(ScreenPalette::ACCENT, 0.4 + 0.6 * t);
        ScreenDrawing::drawStar(burst->graphics, 0, 0, 20 + 50 * t, 10 + 30 * t);
        burst->graphics.endFill();
    });
    popup.addChild(anim);
    // An empty holder at the burst's position, added after it so that the picture covers the
    // burst.
    auto sticker = std::make_shared<Clip>();
    sticker->name = "StickerLoader";
    sticker->x = anim->x;
    sticker->y = anim->y;
    popup.addChild(sticker);
}

void ResultPopUpArt::buildLevelLosePopUp(Clip& popup) {
    constexpr double TOP = 250;
    popup.addChild(backdrop(TOP, 460));
    popup.addChild(ScreenDrawing::text("titleTxt", "OUT OF MOVES", ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE,
                                       CX, TOP + 40, 460));
    popup.addChild(ScreenDrawing::text("hintTxt", "Try again, or let the valet park them.", 22,
                                       ScreenPalette::LABEL, CX, TOP + 120, 460, false));

    // Retry covers 447 to 523 and the valet button 557 to 633, inside a panel that ends at 710.
    auto retry = ScreenDrawing::pillButton("retryBtn", 320, 76, ScreenPalette::BUTTON, "RETRY");
    auto icon = std::make_shared<Shape>();
    icon->name = "icon";
    IconDrawing::replay(icon->graphics, 34, ScreenPalette::ICON);
    icon->x = -110;
    retry->addChildAt(icon, 1);
    retry->x = CX;
    retry->y = TOP + 235;
    popup.addChild(retry);
    auto valet = ScreenDrawing::pillButton("mc_valet", 320, 76, ScreenPalette::ACCENT_DARK, "VALET");
    auto cap = std::make_shared<Shape>();
    cap->name = "icon";
    IconDrawing::valetCap(cap->graphics, 38, ScreenPalette::ICON);
    cap->x = -110;
    valet->addChildAt(cap, 1);
    valet->x = CX;
    valet->y = TOP + 345;
    auto badge = valetBadge(20);
    // Near the valet button's top right corner. With radius 20 the disc reaches 10 past the side
    // and 14 above the top, still 20 short of the retry button.
    badge->x = 150;
    badge->y = -32;
    // Inside the button, so the badge moves and hides with it, and last, so it lies over the pill.
    valet->addChild(badge);
    popup.addChild(valet);
}

}  // namespace zembra
