/*
 * Runs the ads of one game run: it places a banner, counts won levels towards an interstitial, and
 * reads a configuration answer that supplies N and perhaps a promotion. createInterstitial sends
 * the request, and onConfigAnswer later stores N in interstitialFrequency_, which
 * checkInterstitial compares with its counter at each win. Until an answer sets it, N is 0, which
 * no count matches, so wins are counted and nothing shows. Replies that arrive late hold a
 * weak_ptr to alive_ and do nothing once the helper is gone.
 */
#include "ads/AdHelper.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "runtime/services/JsonText.h"
#include "runtime/services/UrlCheck.h"
#include "runtime/text/NumberText.h"

namespace zembra {

namespace {

// Stands for an N that could not be read. NaN equals nothing, so both comparisons in
// checkInterstitial fail and no interstitial is loaded or shown, with no extra test there.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// N as the answer gives it: a number, or a text that holds one and nothing else.
double readFrequency(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return NOT_A_NUMBER;
    const std::string& text = value.get_ref<const std::string&>();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return NOT_A_NUMBER;
    const auto last = text.find_last_not_of(" \t\r\n");
    // Both ends are inclusive, hence the + 1: in " 12 " first is 1 and last is 2, so two
    // characters are taken and "12" is parsed.
    const std::optional<double> parsed = parseDecimal(std::string_view(text).substr(first, last - first + 1));
    return parsed ? *parsed : NOT_A_NUMBER;
}

// The type of a JSON value, for a log line.
std::string kindOf(const nlohmann::json& value) {
    if (value.is_string()) return "a text";
    if (value.is_number()) return "a number";
    return value.type_name();
}

std::string frequencyText(double n) {
    if (std::isnan(n)) return "not a number (no interstitial this run)";
    // 3.0 is logged as 3, while 2.5 goes on to the last line and reads 2.500000. Infinity equals
    // its own floor, so it is the 1e15 bound that keeps it from the cast.
    if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    return std::to_string(n);
}

// A text field of the promotion: texts only, and only of a sensible length.
std::string promoText(const nlohmann::json& promo, const char* key, std::string& problems) {
    const auto it = promo.find(key);
    // An absent or null field is simply empty; the other refusals add a note to problems, which
    // onConfigAnswer puts at the end of its log line.
    if (it == promo.end() || it->is_null()) return {};
    if (!it->is_string()) {
        problems += std::string("; ") + key + " is " + kindOf(*it) + ", read as empty";
        return {};
    }
    const std::string& text = it->get_ref<const std::string&>();
    if (text.size() > AdHelper::MAX_PROMO_TEXT) {
        problems += std::string("; ") + key + " is " + std::to_string(text.size()) + " bytes long, read as empty";
        return {};
    }
    return text;
}

}  // namespace

AdHelper::AdHelper(const Services& services)
    : ads_(services.ads), http_(services.http), log_(services.log), app_(services.app) {}

// The activation handlers capture this without a check on alive_, so they must be removed before
// the members go. Banner and HTTP callbacks are not removed here and find alive_ expired instead.
AdHelper::~AdHelper() {
    for (const auto& unsubscribe : unsubscribes_) unsubscribe();
}

std::string AdHelper::configUrl(const std::string& makerHost) {
    return makerHost + CONFIG_PATH + "?" + CONFIG_QUERY;
}

void AdHelper::logLine(const std::string& line) const {
    if (log_) log_->write(line);
}

// ---- The banner ----

void AdHelper::createBanner(std::shared_ptr<Application> stage, const std::string& adUnitId, BannerSize size,
                            const std::string& vAlign, const std::string& hAlign) {
    if (!stage) {
        logLine("Stage reference is null");
        return;
    }
    if (!ads_) {
        logLine("ads: no ad network; no banner and no interstitial");
        return;
    }
    stage_ = std::move(stage);
    banner_ = ads_->createBanner(adUnitId, size);
    if (!banner_) {
        logLine("ads: the ad network made no banner");
        return;
    }
    const std::weak_ptr<int> alive = alive_;
    banner_->onLoaded.add([this, alive] {
        if (alive.expired()) return;
        logLine("Banner loaded successfully");
        // The creative's size is read afresh after a load, so the banner is placed again. The
        // arguments refer to the members that alignBanner assigns: vAlign_ is assigned to itself,
        // and hAlign_ already holds ALIGN_CENTER, so neither changes.
        alignBanner(vAlign_, hAlign_);
    });
    banner_->onLoadFailed.add([this, alive](const std::string&) {
        if (!alive.expired()) logLine("Banner Loading Failed. No Ad available");
    });
    banner_->onClicked.add([this, alive] {
        if (!alive.expired()) logLine("Banner was clicked");
    });
    if (app_) {
        const auto app = app_;
        const auto activate = app->onActivate.add([this] { onActivate(); });
        const auto deactivate = app->onDeactivate.add([this] { onDeactivate(); });
        unsubscribes_.push_back([app, activate, deactivate] {
            app->onActivate.remove(activate);
            app->onDeactivate.remove(deactivate);
        });
    }
    alignBanner(vAlign, hAlign);
}

void AdHelper::loadBanner() {
    if (banner_) banner_->load();
}

void AdHelper::showBanner() {
    if (!banner_) return;
    banner_->show();
    bannerHidden = false;
}

void AdHelper::hideBanner() {
    if (!banner_) return;
    banner_->remove();
    bannerHidden = true;
}

void AdHelper::alignBanner(const std::string& vAlign, const std::string& hAlign) {
    if (!banner_) return;
    vAlign_ = vAlign;
    // The banner is only ever centred again after a load, whatever was asked before.
    hAlign_ = ALIGN_CENTER;
    const ScreenMetrics screen = stage_ ? stage_->screen() : ScreenMetrics{};
    BannerPlacement place = banner_->placement();
    const int w = banner_->creativeWidth();
    const int h = banner_->creativeHeight();
    if (place.width != w) place.width = w;
    if (place.height != h) place.height = h;
    if (hAlign == ALIGN_LEFT) {
        place.x = 0;
    } else if (hAlign == ALIGN_RIGHT) {
        place.x = screen.widthPx - w;
    } else {
        // On a 1080 pixel screen a 320 pixel banner gets x = 760 / 2 = 380. A banner wider than
        // the screen gets a negative x and overhangs both sides.
        place.x = (screen.widthPx - w) / 2;   // integer division truncates toward zero
    }
    // With any other vAlign, y stays as placement() returned it.
    if (vAlign == ALIGN_TOP) {
        place.y = 0;
    } else if (vAlign == ALIGN_BOTTOM) {
        place.y = screen.heightPx - h;
    }
    banner_->setPlacement(place);
}

void AdHelper::onActivate() {
    // The flag means that onDeactivate took the banner down. A banner that was already hidden by
    // then leaves it false, so coming back to the foreground does not show that one again.
    if (!bannerShowStatus) return;
    showBanner();
    bannerShowStatus = false;
}

void AdHelper::onDeactivate() {
    if (bannerHidden) return;
    hideBanner();
    bannerShowStatus = true;
}

// ---- The interstitial and the configuration ----

void AdHelper::createInterstitial(const std::string& adUnitId, const std::string& freqUrl) {
    // Having no ad network does not end the method: the request below still matters, because the
    // promotion comes with the same answer as N.
    if (ads_) {
        interstitial_ = ads_->createInterstitial(adUnitId);
        if (!interstitial_) logLine("ads: the ad network made no interstitial");
    }
    if (!http_) {
        logLine("ads: no HTTP client; the configuration is not asked for and no interstitial shows this run");
        return;
    }
    // Set before get, because a client that completes inside the call would already have stored
    // its result, and setting WAITING afterwards would overwrite it.
    answer_ = Answer::WAITING;
    const std::weak_ptr<int> alive = alive_;
    http_->get(freqUrl, [this, alive](const HttpResponse& response) {
        if (!alive.expired()) onConfigAnswer(response);
    });
}

void AdHelper::loadInterstitial() {
    if (!interstitial_) return;
    ++loadsAsked_;
    interstitial_->load();
}

void AdHelper::checkInterstitial() {
    // With N = 3, win 1 does nothing, win 2 equals N - 1 and loads, and win 3 equals N, shows the
    // creative if it is ready and sets the counter back to 0. With N = 1 the load branch would
    // need a count of 0, which cannot occur after the increment, so that load is made elsewhere.
    ++interstitialCount_;
    const double count = static_cast<double>(interstitialCount_);
    const double n = interstitialFrequency_;
    if (count == n - 1) {
        loadInterstitial();
    } else if (count == n) {
        if (interstitial_ && interstitial_->isReady()) {
            ++shown_;
            interstitial_->show();
        } else {
            // A missed turn is not made up: the counter restarts as after a show, and the next try
            // comes N wins later.
            ++turnsMissed_;
        }
        interstitialCount_ = 0;
        // Every win is a turn: the next one's creative is asked for now.
        if (n == 1) loadInterstitial();
    }
}

void AdHelper::onConfigAnswer(const HttpResponse& response) {
    // NOT_ASKED is let through so that an answer can be handed in without a request. The remaining
    // states mean that an answer was already handled, and that one stands.
    if (answer_ != Answer::WAITING && answer_ != Answer::NOT_ASKED) {
        logLine("ads: a second configuration answer is ignored");
        return;
    }
    if (!response.ok) {
        answer_ = Answer::FAILED;
        logLine("ads: the configuration request failed (status " + std::to_string(response.status) + ", " +
                UrlCheck::printable(response.error) + "); no interstitial and no promotion this run");
        return;
    }
    JsonText::Parsed parsed;
    std::string why;
    // Tested before parsing, so an oversized body does not reach the parser: 65536 bytes are still
    // parsed, 65537 are not. A non-empty why, from here or from the parser, marks the answer as
    // unusable.
    if (response.body.size() > MAX_ANSWER_BYTES) {
        why = std::to_string(response.body.size()) + " bytes, more than the " + std::to_string(MAX_ANSWER_BYTES) +
              " read";
    } else {
        parsed = JsonText::parse(response.body);
        if (!parsed.ok) why = parsed.error;
    }
    if (!why.empty()) {
        answer_ = Answer::NOT_JSON;
        // Among the failures this alone sets a frequency; a failed request, a missing result or a
        // missing image_url leaves it as it was.
        interstitialFrequency_ = FREQUENCY_WHEN_NOT_JSON;
        logLine("ads: the configuration answer is not JSON (" + UrlCheck::printable(why) +
                "); an interstitial every " + std::to_string(FREQUENCY_WHEN_NOT_JSON) + " wins, no promotion");
        if (interstitialFrequency_ == 1) loadInterstitial();
        return;
    }
    const nlohmann::json& root = parsed.value;
    const nlohmann::json* result = nullptr;
    if (root.is_object()) {
        const auto it = root.find("result");
        if (it != root.end() && it->is_object()) result = &*it;
    }
    if (!result) {
        answer_ = Answer::NO_RESULT;
        logLine("ads: the configuration answer has no result object; no interstitial and no promotion this run");
        return;
    }
    const auto freqIt = result->find("interstitial_freq");
    const double n = freqIt == result->end() ? NOT_A_NUMBER : readFrequency(*freqIt);
    std::string promoNote = "no promotion";
    std::string problems;
    if (freqIt == result->end()) {
        problems += "; interstitial_freq is missing";
    } else if (std::isnan(n)) {
        problems += "; interstitial_freq is " + kindOf(*freqIt) + " that is not a number";
    }
    const auto promoIt = result->find("ingame_promo");
    if (promoIt != result->end() && !promoIt->is_null()) {
        if (!promoIt->is_object()) {
            problems += "; ingame_promo is " + kindOf(*promoIt) + ", read as none";
        } else {
            const auto imageIt = promoIt->find("image_url");
            // A promotion object without an image_url text voids the whole answer, even when N was
            // read correctly. A null counts as missing here; an empty or overlong text does not,
            // and goes on as a promotion without a picture.
            if (imageIt == promoIt->end() || !imageIt->is_string()) {
                answer_ = Answer::NO_IMAGE_URL;
                logLine("ads: the configuration answer's promotion has no image_url text; no interstitial and no "
                        "promotion this run");
                return;
            }
            std::string image = promoText(*promoIt, "image_url", problems);
            ingame_promo_img = image;
            ingame_promo_link = promoText(*promoIt, "click_url", problems);
            ingame_promo_campaign = promoText(*promoIt, "campaign", problems);
            promoNote = "promotion \"" + UrlCheck::printable(ingame_promo_campaign) + "\"";
            if (!ingame_promo_img.empty()) {
                prefetchPromoImage();
            } else {
                promoNote += " without a picture";
            }
        }
    }
    // Stored only now that no early return is left. N may be NaN here: the answer still counts as
    // READ, and its promotion stays usable.
    interstitialFrequency_ = n;
    answer_ = Answer::READ;
    logLine("ads: configuration read: an interstitial every " + frequencyText(n) + " wins, " + promoNote + problems);
    if (n == 1) loadInterstitial();
}

// ---- The promotion ----

void AdHelper::prefetchPromoImage() {
    // A refused address costs the picture alone: the link and the campaign keep the values the
    // answer gave.
    if (!UrlCheck::isAllowed(ingame_promo_img, UrlCheck::Use::Fetch)) {
        picture_ = Picture::FAILED;
        logLine("ads: the promotion picture's address " + UrlCheck::printable(ingame_promo_img) +
                " is not fetched; the popup shows no sticker");
        return;
    }
    if (!http_) return;
    picture_ = Picture::LOADING;
    const std::weak_ptr<int> alive = alive_;
    http_->downloadImage(ingame_promo_img, [this, alive](std::shared_ptr<const Image> image, const std::string& error) {
        if (alive.expired()) return;
        if (!image) {
            picture_ = Picture::FAILED;
            logLine("ads: the promotion picture could not be fetched (" + UrlCheck::printable(error) + ")");
            return;
        }
        promoImage_ = std::move(image);
        picture_ = Picture::LOADED;
    });
}

void AdHelper::setPromotion(std::shared_ptr<const Image> image, const std::string& link, const std::string& campaign) {
    promoImage_ = std::move(image);
    // Tests promoImage_, because image is empty after the move. The picture's address,
    // ingame_promo_img, is left as it was.
    picture_ = promoImage_ ? Picture::LOADED : Picture::NONE;
    ingame_promo_link = link;
    ingame_promo_campaign = campaign;
}

// ---- State ----

const char* AdHelper::answerName(Answer answer) {
    switch (answer) {
        case Answer::NOT_ASKED: return "not asked";
        case Answer::WAITING: return "waiting";
        case Answer::FAILED: return "failed";
        case Answer::NOT_JSON: return "not JSON";
        case Answer::NO_RESULT: return "no result";
        case Answer::NO_IMAGE_URL: return "no image_url";
        case Answer::READ: break;
    }
    return "read";
}

const char* AdHelper::pictureName(Picture picture) {
    switch (picture) {
        case Picture::NONE: return "none";
        case Picture::LOADING: return "loading";
        case Picture::LOADED: return "loaded";
        case Picture::FAILED: break;
    }
    return "failed";
}

nlohmann::json AdHelper::toStateJson() const {
    nlohmann::json frequency = nullptr;   // null: not a number
    if (!std::isnan(interstitialFrequency_)) {
        const double n = interstitialFrequency_;
        // Whole values go out as integers, 3 and not 3.0. The 1e15 bound keeps infinity and values
        // too big for long long away from the cast.
        frequency = n == std::floor(n) && std::fabs(n) < 1e15 ? nlohmann::json(static_cast<long long>(n)) : nlohmann::json(n);
    }
    nlohmann::json banner = nullptr;
    if (banner_) {
        const BannerPlacement p = banner_->placement();
        banner = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}};
    }
    return {{"interstitialCount", interstitialCount_},
            {"interstitialFrequency", frequency},
            {"configAnswer", answerName(answer_)},
            {"interstitialLoads", loadsAsked_},
            {"interstitialsShown", shown_},
            {"interstitialTurnsMissed", turnsMissed_},
            {"bannerHidden", bannerHidden},
            {"bannerShowStatus", bannerShowStatus},
            {"banner", banner},
            {"promo",
             {{"image", ingame_promo_img},
              {"link", ingame_promo_link},
              {"campaign", ingame_promo_campaign},
              {"picture", pictureName(picture_)}}}};
}

}  // namespace zembra
