/*
 * Builds a full-screen ad out of shapes and text and moves it in and out of the overlay layer.
 * load() posts its answer to the queue, and a good answer sets ready_; show() spends ready_ on a
 * freshly built tree kept in node_; the close button's handler takes that tree down again.
 * Callbacks that may run after the object is gone carry a weak_ptr to alive_ and do nothing once
 * it has expired.
 */
#include "platform/desktop/standins/HouseAdInterstitial.h"

#include "platform/desktop/standins/OverlayKit.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {
constexpr std::uint32_t AD_RGB = 0x1E3A5F;
constexpr std::uint32_t ACCENT_RGB = 0xF2C14E;
}  // namespace

HouseAdInterstitial::HouseAdInterstitial(std::string adUnitId, std::shared_ptr<Container> overlayLayer,
                                         MainQueue& queue, std::shared_ptr<Log> log, bool loadsFail)
    : adUnitId_(std::move(adUnitId)),
      overlay_(std::move(overlayLayer)),
      queue_(queue),
      log_(std::move(log)),
      loadsFail_(loadsFail) {}

HouseAdInterstitial::~HouseAdInterstitial() {
    // The overlay layer holds the node too, so without this the ad would stay on screen after its
    // owner is gone.
    if (node_) node_->removeFromParent();
}

void HouseAdInterstitial::load() {
    const bool fails = loadsFail_;
    queue_.post([this, alive = std::weak_ptr<int>(alive_), fails] {
        if (alive.expired()) return;
        if (fails) {
            onLoadFailed.dispatch(NO_FILL_REASON);
            return;
        }
        // Set before the dispatch, so a listener that calls show() straight from onLoaded finds
        // the creative ready.
        ready_ = true;
        onLoaded.dispatch();
    });
}

void HouseAdInterstitial::show() {
    if (!ready_) {
        if (log_) log_->write("ads: interstitial show with no ready creative; nothing shown");
        return;
    }
    // Checked before ready_ is cleared, so a show that has nowhere to draw does not use the
    // creative up.
    if (!overlay_) {
        if (log_) log_->write("ads: no overlay layer; interstitial not shown");
        return;
    }
    ready_ = false;
    node_ = build();
    overlay_->addChild(node_);
}

std::shared_ptr<Container> HouseAdInterstitial::build() {
    auto root = std::make_shared<Container>();
    root->name = "interstitial";
    root->addChild(OverlayKit::makeBackdrop(AD_RGB, 1.0));
    OverlayKit::swallowTouches(*root);

    // A parking lot in miniature: three cars heading for their spots.
    auto art = std::make_shared<Shape>();
    art->name = "art";
    auto& g = art->graphics;
    g.lineStyle(6, ACCENT_RGB);
    g.drawRoundRect(120, 300, 400, 300, 30);
    g.noLine();
    const std::uint32_t cars[] = {0xE94B3C, 0x3D8BE9, 0x3DA35D};
    // Cars are 80 wide and 120 apart, at x 160, 280 and 400; the last ends at 480, which leaves 40
    // on either side within the frame from 120 to 520.
    for (int i = 0; i < 3; ++i) {
        g.beginFill(cars[i]);
        g.drawRoundRect(160 + i * 120, 400, 80, 120, 18);
        g.endFill();
        g.beginFill(0xFFFFFF, 0.8);
        g.drawRoundRect(172 + i * 120, 414, 56, 30, 8);
        g.endFill();
    }
    root->addChild(art);

    auto title = OverlayKit::makeText("Zembra", 72, 0xFFFFFF, true, TextAlign::CENTER, STAGE_WIDTH);
    title->name = "title";
    title->y = 160;
    root->addChild(title);
    auto tagline = OverlayKit::makeText("More puzzles soon", 36, ACCENT_RGB, false, TextAlign::CENTER, STAGE_WIDTH);
    tagline->name = "tagline";
    tagline->y = 660;
    root->addChild(tagline);

    auto closeButton = OverlayKit::makeButton("close", "Close", 150, 64, [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) close();
    });
    // The 150 has to match the width given to makeButton for the gap to the right edge to stay 24,
    // like the one at the top.
    closeButton->x = STAGE_WIDTH - 150 - 24;
    closeButton->y = 24;
    root->addChild(closeButton);
    return root;
}

void HouseAdInterstitial::close() {
    if (!node_) return;
    node_->removeFromParent();
    node_.reset();
}

}  // namespace zembra
