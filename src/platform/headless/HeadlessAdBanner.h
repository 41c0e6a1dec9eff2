// A banner that shows nothing but keeps its state: loaded creative size, on screen or not, and
// the placement the game gave it. A load answers at the next drain with loaded (the creative
// size taking effect) or load failed, as the shared ad script says.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessAdScript.h"
#include "runtime/services/AdBanner.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessAdBanner : public AdBanner {
public:
    HeadlessAdBanner(std::string adUnitId, MainQueue& queue, std::shared_ptr<const HeadlessAdScript> script,
                     std::shared_ptr<CallRecorder> recorder);

    void load() override;
    void show() override;
    void remove() override;
    BannerPlacement placement() const override { return placement_; }
    void setPlacement(const BannerPlacement& placement) override;
    int creativeWidth() const override { return creativeWidth_; }
    int creativeHeight() const override { return creativeHeight_; }

    const std::string& adUnitId() const { return adUnitId_; }
    bool isShown() const { return shown_; }
    bool isLoaded() const { return creativeWidth_ > 0; }
    // A tap on the banner, as the player would make it.
    void click();

private:
    std::string adUnitId_;
    MainQueue& queue_;
    std::shared_ptr<const HeadlessAdScript> script_;
    std::shared_ptr<CallRecorder> recorder_;
    BannerPlacement placement_;
    int creativeWidth_ = 0;
    int creativeHeight_ = 0;
    bool shown_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
