/*
 * Assembles the four valet popups and the valet bar from the shared drawing helpers. The popups go
 * through dressOffer, which lays down sheet, panel, medal and texts, and they differ in words,
 * icon and bottom buttons; dressTip adds the pair of buttons the two tips share. The bar stands
 * apart, laid out around a horizontal centre of 0.
 */
#include "art/screens/ValetPopUpArt.h"

#include "art/screens/IconDrawing.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double TOP = 250;
// The panel runs from 250 to 660. Buttons are placed from its bottom edge, with centres at 580, so
// a new height moves them but leaves title and message where they are.
constexpr double HEIGHT = 410;

// The frame every valet popup shares: sheet, panel, a round picture at the top, title, message.
void dressOffer(Clip& popup, const char* title, const char* message, void (*icon)(Graphics&, double, std::uint32_t)) {
    auto bg = std::make_shared<Container>();
    bg->name = "bg";
    bg->addChild(ScreenDrawing::dimSheet("sheet"));
    bg->addChild(ScreenDrawing::panel("panel", CX, TOP, 520, HEIGHT));
    popup.addChild(bg);
    popup.addChild(ScreenDrawing::medal(CX, TOP, icon));
    popup.addChild(ScreenDrawing::text("titleTxt", title, ScreenPalette::TITLE_SIZE, ScreenPalette::VALUE, CX,
                                       TOP + 70, 460));
    auto text = ScreenDrawing::text("messageTxt", message, 24, ScreenPalette::LABEL, CX, TOP + 150, 440, false);
    // Lets a message longer than 440 units break into lines; there is room from 400 down to the
    // buttons' top edge at 542.
    text->multiline = true;
    popup.addChild(text);
}

std::shared_ptr<Clip> pill(const char* name, double x, double y, std::uint32_t fill, const char* caption,
                           double width = 200) {
    auto button = ScreenDrawing::pillButton(name, width, 76, fill, caption);
    button->x = x;
    button->y = y;
    return button;
}

void dressTip(Clip& popup, const char* message) {
    dressOffer(popup, "VALET TIP", message, IconDrawing::valetCap);
    // Offsets of 115 with pills 200 wide leave a gap of 30 between them and 45 to the panel's
    // sides.
    popup.addChild(pill("closeBtn", CX - 115, TOP + HEIGHT - 80, ScreenPalette::BUTTON, "NO THANKS"));
    popup.addChild(pill("valetClip", CX + 115, TOP + HEIGHT - 80, ScreenPalette::ACCENT_DARK, "SHOW ME"));
}

}  // namespace

void ValetPopUpArt::buildAskStorePopUp(Clip& popup) {
    dressOffer(popup, "NO VALETS LEFT", "Free valets wait for you in the store.", IconDrawing::bag);
    popup.addChild(pill("closeBtn", CX - 115, TOP + HEIGHT - 80, ScreenPalette::BUTTON, "BACK"));
    popup.addChild(pill("storeBtn", CX + 115, TOP + HEIGHT - 80, ScreenPalette::ACCENT_DARK, "STORE"));
}

void ValetPopUpArt::buildSpecialValet1BeginPopUp(Clip& popup) {
    dressTip(popup, "Stuck? The valet can park this lot for you. Watch once, free of charge.");
}

void ValetPopUpArt::buildSpecialValet2BeginPopUp(Clip& popup) {
    dressTip(popup, "A tricky lot! See how the valet parks it, once and for free.");
}

void ValetPopUpArt::buildSpecialValetEndPopUp(Clip& popup) {
    dressOffer(popup, "YOUR TURN", "That is how the valet did it. The lot is back as it was: park them yourself!",
               IconDrawing::valetCap);
    popup.addChild(pill("ok_btn", CX, TOP + HEIGHT - 80, ScreenPalette::ACCENT_DARK, "OK", 240));
}

void ValetPopUpArt::buildValetBar(Clip& bar) {
    auto back = ScreenDrawing::barBack(BAR_WIDTH, BAR_HEIGHT);
    // The panel is drawn from its left edge but the bar's origin is its centre, so this makes it
    // span -290 to 290.
    back->x = -BAR_WIDTH / 2;
    // Opaque: the navigation bar it slides over must not show through the words.
    back->graphics.beginFill(ScreenPalette::BAR);
    back->graphics.drawRoundRect(0, 0, BAR_WIDTH, BAR_HEIGHT, 18);
    back->graphics.endFill();
    back->graphics.lineStyle(4, ScreenPalette::ACCENT);
    // An inset of 3 keeps the 4 wide line inside the bar: its outer side falls at 1.
    back->graphics.drawRoundRect(3, 3, BAR_WIDTH - 6, BAR_HEIGHT - 6, 16);
    bar.addChild(back);
    auto cap = std::make_shared<Shape>();
    cap->name = "cap";
    cap->graphics.beginFill(ScreenPalette::ACCENT_DARK);
    cap->graphics.drawCircle(0, 0, 34);
    cap->graphics.endFill();
    IconDrawing::valetCap(cap->graphics, 44, ScreenPalette::ICON);
    cap->x = -BAR_WIDTH / 2 + 58;
    cap->y = BAR_HEIGHT / 2;
    bar.addChild(cap);
    // Centre 40 and width 440 span -180 to 260, clear of the cap's disc, which ends at -198.
    bar.addChild(ScreenDrawing::text("titleTxt", "THE VALET IS PARKING", 30, ScreenPalette::ACCENT, 40, 16, 440));
    bar.addChild(ScreenDrawing::text("messageTxt", "watch how the cars get to their spots", 20, ScreenPalette::LABEL,
                                     40, 56, 440, false));
}


}  // namespace zembra
