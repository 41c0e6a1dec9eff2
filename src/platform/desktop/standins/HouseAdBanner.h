// The desktop's banner: a house-ad strip for the maker's games, marked "AD", with an "OPEN" call
// on the right, drawn in the overlay layer, below any other overlay. The game places banners in screen pixels,
// as a native ad view is placed, so the strip maps its pixel placement back into design units
// through the current screen size (the stage is scaled uniformly and centred in the window) and
// draws exactly in that box, nowhere else.
//
// The creative is the standard phone banner, 320 x 50 design units: the top centre of every
// screen that shows it is kept free of the game's controls for it, at any window size. A load
// answers at the next drain of the main queue: loaded, with a creative of that size in the
// screen's pixels, or, when the network was made to fail, load failed. When the window changes
// size, a loaded banner makes its creative again and reports loaded once more (as a phone's
// banner does on a turn), so the game places it afresh. show() before the
// creative has loaded puts it up as soon as it arrives. A tap opens the click-through address (the
// maker's more-games page) through the URL opener, whose allow-list decides, and reports clicked
// at the next drain.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Geometry.h"
#include "runtime/services/AdBanner.h"
#include "runtime/services/Application.h"
#include "runtime/services/Log.h"
#include "runtime/services/UrlOpener.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HouseAdBanner : public AdBanner {
public:
    // The creative's size in design units; in pixels it is this times the stage's scale.
    static constexpr double DESIGN_WIDTH = 320;
    static constexpr double DESIGN_HEIGHT = 50;
    static constexpr const char* NO_FILL_REASON = "no fill: house ads are switched off";

    using ScreenSource = std::function<ScreenMetrics()>;

    HouseAdBanner(std::string adUnitId, std::shared_ptr<Container> overlayLayer, MainQueue& queue,
                  std::shared_ptr<Log> log, ScreenSource screen, bool loadsFail);
    ~HouseAdBanner() override;
    HouseAdBanner(const HouseAdBanner&) = delete;
    HouseAdBanner& operator=(const HouseAdBanner&) = delete;

    void load() override;
    void show() override;
    void remove() override;
    BannerPlacement placement() const override { return placement_; }
    void setPlacement(const BannerPlacement& placement) override;
    int creativeWidth() const override { return creativeWidth_; }
    int creativeHeight() const override { return creativeHeight_; }

    // Where a tap leads; without an opener or an address a tap only reports clicked.
    void setClickThrough(std::shared_ptr<UrlOpener> opener, std::string url) {
        opener_ = std::move(opener);
        clickUrl_ = std::move(url);
    }
    // Where there is no page to lead to, what a tap does instead (tell the player so).
    void setTapNotice(std::function<void()> notice) { tapNotice_ = std::move(notice); }
    const std::string& adUnitId() const { return adUnitId_; }
    bool isLoaded() const { return creativeWidth_ > 0; }
    bool isOnScreen() const { return node_->parent() != nullptr; }
    // Makes the creative again when the screen is no longer the one it was made for.
    void refitToScreen();
    // The strip's box in design units, where the placement puts it.
    Rect designBounds() const;

    // Where a box given in screen pixels lies in design units, for a stage scaled uniformly to
    // fit the screen and centred in it.
    static Rect pixelsToDesign(const BannerPlacement& placement, const ScreenMetrics& screen);
    // How many pixels one design unit takes on the screen.
    static double stageScale(const ScreenMetrics& screen);

private:
    void build();
    // Puts the strip where the placement says and on screen when it is wanted and loaded.
    void update();
    ScreenMetrics currentScreen() const;
    void makeCreative();

    std::string adUnitId_;
    std::shared_ptr<Container> overlay_;
    MainQueue& queue_;
    std::shared_ptr<Log> log_;
    ScreenSource screen_;
    bool loadsFail_;
    std::shared_ptr<Container> node_ = std::make_shared<Container>();
    BannerPlacement placement_;
    int creativeWidth_ = 0;
    int creativeHeight_ = 0;
    ScreenMetrics madeFor_;   // the screen the creative was made for
    bool wanted_ = false;   // shown by the game (and not removed since)
    std::shared_ptr<UrlOpener> opener_;
    std::string clickUrl_;
    std::function<void()> tapNotice_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
