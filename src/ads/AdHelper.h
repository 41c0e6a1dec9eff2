// The banner along the top edge, the interstitial after every N-th level won, and the maker's
// configuration answer that sets N and may carry a promotion for the level-complete popup.
//
// One per run, owned by the shell, so every run (and every test) starts from the launch values.
// The configuration answer comes from outside: whatever it holds, it ends in the documented
// defaults with one log line, and nothing waits for it. N = 1 (every win) is honoured: the
// creative is asked for as soon as N is known and again right after each turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/Image.h"
#include "runtime/services/AdBanner.h"
#include "runtime/services/AdInterstitial.h"
#include "runtime/services/AdNetwork.h"
#include "runtime/services/Application.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/Log.h"
#include "runtime/services/Services.h"

namespace zembra {

class AdHelper {
public:
    static constexpr const char* ALIGN_TOP = "ALIGN_TOP";
    static constexpr const char* ALIGN_BOTTOM = "ALIGN_BOTTOM";
    static constexpr const char* ALIGN_LEFT = "ALIGN_LEFT";
    static constexpr const char* ALIGN_RIGHT = "ALIGN_RIGHT";
    static constexpr const char* ALIGN_CENTER = "ALIGN_CENTER";

    // N when the answer is not JSON at all.
    static constexpr int FREQUENCY_WHEN_NOT_JSON = 3;
    // The real answer is a few hundred bytes; a larger body is read as one that is not JSON.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;
    // The promotion's texts are links and a name; longer ones are not used.
    static constexpr std::size_t MAX_PROMO_TEXT = 2048;
    static constexpr const char* CONFIG_PATH = "/games/init";
    static constexpr const char* CONFIG_QUERY = "game_id=zembra";

    // Where the configuration answer stands, for the runner's state.
    enum class Answer { NOT_ASKED, WAITING, FAILED, NOT_JSON, NO_RESULT, NO_IMAGE_URL, READ };
    // Where the promotion picture stands.
    enum class Picture { NONE, LOADING, LOADED, FAILED };

    // The facilities used: ads, http, app (activation, screen size) and log; any may be missing.
    explicit AdHelper(const Services& services);
    ~AdHelper();
    AdHelper(const AdHelper&) = delete;
    AdHelper& operator=(const AdHelper&) = delete;

    // The maker's configuration address for this game on that host.
    static std::string configUrl(const std::string& makerHost);

    // ---- The banner ----
    // stage is what gives the full screen's pixel size; without one no banner is made.
    void createBanner(std::shared_ptr<Application> stage, const std::string& adUnitId, BannerSize size,
                      const std::string& vAlign = ALIGN_TOP, const std::string& hAlign = ALIGN_CENTER);
    void loadBanner();
    void showBanner();
    void hideBanner();
    void alignBanner(const std::string& vAlign, const std::string& hAlign);
    std::shared_ptr<AdBanner> banner() const { return banner_; }
    bool bannerHidden = false;
    bool bannerShowStatus = false;

    // ---- The interstitial and the configuration ----
    // Makes the interstitial and asks freqUrl for N (once; the answer comes later).
    void createInterstitial(const std::string& adUnitId, const std::string& freqUrl);
    // One level won: loads one win ahead of the turn, shows on every N-th.
    void checkInterstitial();
    std::shared_ptr<AdInterstitial> interstitial() const { return interstitial_; }
    // Reads a configuration answer (what the request's completion does).
    void onConfigAnswer(const HttpResponse& response);
    std::int64_t interstitialCount() const { return interstitialCount_; }
    // N; not a number when the answer gave none that could be read.
    double interstitialFrequency() const { return interstitialFrequency_; }
    Answer answer() const { return answer_; }
    static const char* answerName(Answer answer);
    // The turns so far: loads asked for, shown, and turns that passed without a ready creative.
    int loadsAsked() const { return loadsAsked_; }
    int shown() const { return shown_; }
    int turnsMissed() const { return turnsMissed_; }

    // ---- The promotion ----
    // The downloaded picture; null while none is there.
    std::shared_ptr<const Image> getPromoImage() const { return promoImage_; }
    const std::string& getPromoLink() const { return ingame_promo_link; }
    // Sets the promotion as an answer would, with its picture already at hand (tests, tools).
    void setPromotion(std::shared_ptr<const Image> image, const std::string& link, const std::string& campaign);
    std::string ingame_promo_img;
    std::string ingame_promo_link;
    std::string ingame_promo_campaign;
    Picture picture() const { return picture_; }
    static const char* pictureName(Picture picture);

    // Everything above, for the runner's state.
    nlohmann::json toStateJson() const;

private:
    void onActivate();
    void onDeactivate();
    void loadInterstitial();
    void prefetchPromoImage();
    void logLine(const std::string& line) const;

    std::shared_ptr<AdNetwork> ads_;
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<Log> log_;
    std::shared_ptr<Application> app_;
    std::shared_ptr<Application> stage_;
    std::shared_ptr<AdBanner> banner_;
    std::shared_ptr<AdInterstitial> interstitial_;
    std::string vAlign_;
    std::string hAlign_;
    std::int64_t interstitialCount_ = 0;
    double interstitialFrequency_ = 0;
    Answer answer_ = Answer::NOT_ASKED;
    int loadsAsked_ = 0;
    int shown_ = 0;
    int turnsMissed_ = 0;
    std::shared_ptr<const Image> promoImage_;
    Picture picture_ = Picture::NONE;
    std::vector<std::function<void()>> unsubscribes_;
    // Answers that come back after this helper went find it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
