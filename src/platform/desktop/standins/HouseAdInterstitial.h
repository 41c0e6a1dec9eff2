// The desktop's interstitial: a full-screen house ad for the game in the overlay layer, closed
// by its own close button. A load makes a creative ready at the next drain of the main queue
// (or reports a failure when the network was made to fail); showing uses the creative up, so
// the game has to load again before the next turn, as with a real network.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/services/AdInterstitial.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HouseAdInterstitial : public AdInterstitial {
public:
    static constexpr const char* NO_FILL_REASON = "no fill: house ads are switched off";

    HouseAdInterstitial(std::string adUnitId, std::shared_ptr<Container> overlayLayer, MainQueue& queue,
                        std::shared_ptr<Log> log, bool loadsFail);
    ~HouseAdInterstitial() override;
    HouseAdInterstitial(const HouseAdInterstitial&) = delete;
    HouseAdInterstitial& operator=(const HouseAdInterstitial&) = delete;

    void load() override;
    bool isReady() const override { return ready_; }
    void show() override;

    const std::string& adUnitId() const { return adUnitId_; }
    bool isShowing() const { return node_ && node_->parent() != nullptr; }

private:
    std::shared_ptr<Container> build();
    void close();

    std::string adUnitId_;
    std::shared_ptr<Container> overlay_;
    MainQueue& queue_;
    std::shared_ptr<Log> log_;
    bool loadsFail_;
    bool ready_ = false;
    std::shared_ptr<Container> node_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
