/*
 * Draws the strip once, in fixed 320 x 50 units, and afterwards only moves, scales, attaches or
 * detaches that one node. Showing, removing, placing and making a creative all lead to update(),
 * which works out position and visibility from the state they leave. Placement and creative sizes
 * are kept in screen pixels and turned into design units through the current screen. Loaded,
 * failed and clicked reports go through the main queue, guarded by a weak handle to alive_ so that
 * a banner destroyed in between is not touched.
 */
#include "platform/desktop/standins/HouseAdBanner.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/standins/OverlayKit.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {
constexpr std::uint32_t STRIP_RGB = 0x1E3A5F;
constexpr std::uint32_t STRIP_EDGE_RGB = 0xF2C14E;
}  // namespace

HouseAdBanner::HouseAdBanner(std::string adUnitId, std::shared_ptr<Container> overlayLayer, MainQueue& queue,
                             std::shared_ptr<Log> log, ScreenSource screen, bool loadsFail)
    : adUnitId_(std::move(adUnitId)),
      overlay_(std::move(overlayLayer)),
      queue_(queue),
      log_(std::move(log)),
      screen_(std::move(screen)),
      loadsFail_(loadsFail) {
    build();
}

// The overlay layer shares ownership of node_, so without this the strip would stay on screen
// after the banner is gone.
HouseAdBanner::~HouseAdBanner() { node_->removeFromParent(); }

void HouseAdBanner::build() {
    node_->name = "banner";
    node_->mouseChildren = false;

    constexpr double W = DESIGN_WIDTH, H = DESIGN_HEIGHT;
    auto strip = std::make_shared<Shape>();
    strip->name = "strip";
    strip->graphics.beginFill(STRIP_RGB);
    strip->graphics.drawRect(0, 0, W, H);
    strip->graphics.endFill();
    // The edge line stays inside the strip (strokes widen the box), so the box is the placement.
    strip->graphics.lineStyle(2, STRIP_EDGE_RGB);
    strip->graphics.moveTo(1, H - 1);
    strip->graphics.lineTo(W - 1, H - 1);
    strip->graphics.noLine();
    // Four tiles, as the game's own more-games button shows them.
    for (int i = 0; i < 4; ++i) {
        strip->graphics.beginFill(i == 0 ? 0xE94B3C : i == 1 ? 0x3CCB6B : i == 2 ? 0x2F6FD0 : STRIP_EDGE_RGB);
        // Columns come from i % 2 and rows from i / 2: tile 3 starts at 25, 25 and ends at 40,
        // clear of the mark at 50.
        strip->graphics.drawRoundRect(8 + (i % 2) * 17, 8 + (i / 2) * 17, 15, 15, 4);
        strip->graphics.endFill();
    }
    // The call to act: a framed "OPEN", on the right.
    strip->graphics.lineStyle(2, 0xFFFFFF);
    strip->graphics.drawRoundRect(W - 66, 12, 58, 26, 13);
    strip->graphics.noLine();
    // The "AD" mark every banner carries, so it never passes for part of the game.
    strip->graphics.beginFill(STRIP_EDGE_RGB);
    strip->graphics.drawRoundRect(50, 6, 26, 17, 4);
    strip->graphics.endFill();
    node_->addChild(strip);

    auto mark = OverlayKit::makeText("AD", 12, STRIP_RGB, true, TextAlign::CENTER, 26);
    mark->name = "adMark";
    mark->x = 50;
    // Centres the text line in the 17-unit mark that starts at y = 6.
    mark->y = 6 + (17 - OverlayKit::lineHeight(12, true)) / 2;
    node_->addChild(mark);
    auto text = OverlayKit::makeText("MORE GAMES", 16, 0xFFFFFF, true, TextAlign::LEFT, 160);
    text->name = "text";
    text->x = 82;
    text->y = 14 - OverlayKit::lineHeight(16, true) / 2;
    node_->addChild(text);
    auto maker = OverlayKit::makeText("from the makers of Zembra", 14, 0xC9D6E8, false, TextAlign::LEFT, 190);
    maker->name = "maker";
    maker->x = 50;
    maker->y = 25;
    node_->addChild(maker);
    auto open = OverlayKit::makeText("OPEN", 14, 0xFFFFFF, true, TextAlign::CENTER, 58);
    open->name = "open";
    open->x = W - 66;
    open->y = 25 - OverlayKit::lineHeight(14, true) / 2;
    node_->addChild(open);

    OverlayKit::swallowTouches(*node_);
    node_->addEventListener(EventType::CLICK, [this, alive = std::weak_ptr<int>(alive_)](Event&) {
        if (alive.expired()) return;
        // A house ad leads where the game's own more-games button does, through the same opener.
        if (opener_ && !clickUrl_.empty()) {
            if (log_) log_->write("ads: house banner tapped; opening the maker's games");
            opener_->open(clickUrl_);
        } else if (tapNotice_) {
            if (log_) log_->write("ads: house banner tapped; this edition has no page to open");
            tapNotice_();
        } else if (log_) {
            log_->write("ads: house banner tapped (no address to open)");
        }
        // The opener or notice runs during the tap itself; only the clicked report waits for the
        // queue.
        queue_.post([this, alive] {
            if (!alive.expired()) onClicked.dispatch();
        });
    });
}

ScreenMetrics HouseAdBanner::currentScreen() const { return screen_ ? screen_() : ScreenMetrics{}; }

double HouseAdBanner::stageScale(const ScreenMetrics& screen) {
    // An unknown screen counts as scale 1, which keeps pixelsToDesign() from dividing by zero.
    if (screen.widthPx <= 0 || screen.heightPx <= 0) return 1;
    // The smaller ratio lets the whole stage fit, leaving any margin along the other axis.
    return std::min(static_cast<double>(screen.widthPx) / STAGE_WIDTH,
                    static_cast<double>(screen.heightPx) / STAGE_HEIGHT);
}

Rect HouseAdBanner::pixelsToDesign(const BannerPlacement& p, const ScreenMetrics& screen) {
    const double scale = stageScale(screen);
    // Whole pixels, as the stage is drawn.
    const double offsetX = screen.widthPx > 0 ? std::floor((screen.widthPx - STAGE_WIDTH * scale) / 2) : 0;
    const double offsetY = screen.heightPx > 0 ? std::floor((screen.heightPx - STAGE_HEIGHT * scale) / 2) : 0;
    // Takes off the margin, then the scale: at scale 1.5 with a left margin of 100, x = 250
    // becomes 100 and a width of 480 becomes 320.
    return {(p.x - offsetX) / scale, (p.y - offsetY) / scale, p.width / scale, p.height / scale};
}

void HouseAdBanner::load() {
    const bool fails = loadsFail_;
    queue_.post([this, alive = std::weak_ptr<int>(alive_), fails] {
        if (alive.expired()) return;
        if (fails) {
            onLoadFailed.dispatch(NO_FILL_REASON);
            return;
        }
        // The creative comes first: its width is what isLoaded() tests, so update() could not
        // attach the strip without it, and onLoaded listeners can already read the size.
        makeCreative();
        update();
        onLoaded.dispatch();
    });
}

void HouseAdBanner::makeCreative() {
    madeFor_ = currentScreen();
    const double scale = stageScale(madeFor_);
    // At scale 1.5 the creative is 480 x 75 pixels.
    creativeWidth_ = static_cast<int>(std::lround(DESIGN_WIDTH * scale));
    creativeHeight_ = static_cast<int>(std::lround(DESIGN_HEIGHT * scale));
}

void HouseAdBanner::refitToScreen() {
    if (!isLoaded()) return;
    const ScreenMetrics now = currentScreen();
    // Without this check each call would report loaded again, even with the size unchanged.
    if (now.widthPx == madeFor_.widthPx && now.heightPx == madeFor_.heightPx) return;
    makeCreative();
    update();
    queue_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) onLoaded.dispatch();
    });
}

void HouseAdBanner::show() {
    wanted_ = true;
    update();
}

void HouseAdBanner::remove() {
    // The creative is kept, so a later show() needs no new load().
    wanted_ = false;
    update();
}

void HouseAdBanner::setPlacement(const BannerPlacement& placement) {
    if (placement.width < 0 || placement.height < 0) {
        if (log_)
            log_->write("ads: banner size " + std::to_string(placement.width) + " x " +
                        std::to_string(placement.height) + " refused; the size is kept");
        // A refused size still lets the new position through.
        placement_.x = placement.x;
        placement_.y = placement.y;
    } else {
        placement_ = placement;
    }
    update();
}

Rect HouseAdBanner::designBounds() const {
    BannerPlacement p = placement_;
    // A banner the game has not sized yet takes its creative's size.
    if (p.width == 0) p.width = creativeWidth_;
    // Width and height fall back separately; before a load the creative's sides are 0, so a side
    // left at 0 stays 0.
    if (p.height == 0) p.height = creativeHeight_;
    return pixelsToDesign(p, currentScreen());
}

void HouseAdBanner::update() {
    const Rect box = designBounds();
    node_->x = box.x;
    node_->y = box.y;
    // A placement 240 pixels wide at scale 1.5 is 160 units, so the strip is drawn at half width;
    // an empty side keeps scale 1 instead of flattening the node to 0.
    node_->scaleX = box.width > 0 ? box.width / DESIGN_WIDTH : 1;
    node_->scaleY = box.height > 0 ? box.height / DESIGN_HEIGHT : 1;

    // An early show() only sets wanted_; the update() after loading then finds it and attaches the
    // strip. Without an overlay layer the strip stays off.
    const bool up = wanted_ && isLoaded() && overlay_;
    if (!up) {
        node_->removeFromParent();
    } else if (node_->parent() != overlay_.get()) {
        // Lowest in the overlay layer: dialogs and full-screen ads always cover it.
        overlay_->addChildAt(node_, 0);
    }
}

}  // namespace zembra
