#include "shell/QVR_Stage.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "assets/VolumeControl.h"
#include "board/ColourAid.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "screens/HUD.h"
#include "screens/IntroScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/Navigation.h"
#include "screens/SplashScreen.h"

namespace zembra {

QVR_Stage::QVR_Stage(GameContext& context)
    : context_(context), videoTimer_(context.timers, VIDEO_POLL_MS, VIDEO_POLL_CHECKS) {
    name = "root";
    gameClip_ = std::make_shared<Container>();
    gameClip_->name = "gameClip";
    // The game layer is in place from the start (empty, it covers nothing), so a level booted
    // without the splash has somewhere to go; initGame only makes sure of it.
    addChild(gameClip_);
    bg_ = ArtLibrary::create("BG");
    bg_->name = "bg";
    flashEffect_ = ArtLibrary::create("FlashEffect");
    flashEffect_->name = FLASH_SLOT;
    flashEffect_->mouseEnabled = false;   // a flash never eats the touch under it
    registerOwnScreens();

    SoundManager::callBack().attach(context_.services.sound, context_.services.random, context_.services.log);
    videoTimer_.tick.add([this] { onVideoPollTick(); });

    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        if (!started_) {
            init();
        } else {
            hookTouchDown();
        }
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) unhookTouchDown();
    });
}

QVR_Stage::~QVR_Stage() {
    for (const auto& unsubscribe : unsubscribes_) unsubscribe();
    unhookTouchDown();
    if (started_) LevelData::levelDataListener = nullptr;
    if (gridGame_) gridGame_->destroy();
    GridMC::clearInstance();
    // The sound manager outlives the run; it must not keep this run's library.
    if (SoundManager::callBack().library() == context_.services.sound.get()) SoundManager::callBack().detach();
}

void QVR_Stage::resetRunState() {
    LevelData::resetToDefaults();
    GridCore::setGridSize(GridCore::DEFAULT_GRID_SIZE);
    SoundManager::muteStatus = false;
    pauseMuteStatus = false;
    valetUsedCount = 0;
    specialValet1PopUpShown = specialValet2PopUpShown = false;
    specialValet1 = specialValet2 = false;
    isPhone = false;
    ColourAid::colourAidStatus = false;
}

void QVR_Stage::setColourAid(bool on) {
    ColourAid::colourAidStatus = on;
    colourAidSwitchedTo = on;
    if (gridGame_) ColourAid::applyTo(*gridGame_);
    if (context_.services.analytics) context_.services.analytics->logEvent(on ? "Colour Aid - ON" : "Colour Aid - OFF");
    updateSavedState();
}

void QVR_Stage::logLine(const std::string& line) const { context_.log(line); }

// ---- The slot table ----

void QVR_Stage::registerOwnScreens() {
    registerScreen(HUD_SLOT, Layer::GAME, [] { return std::make_shared<HUD>(); });
    registerScreen(NAVIGATION_SLOT, Layer::GAME, [this] { return std::make_shared<Navigation>(context_); });
    registerScreen(LEVEL_WIN_SLOT, Layer::GAME, [this] { return buildLevelWinPopUp(); });
    registerScreen(LEVEL_LOSE_SLOT, Layer::GAME, [this] { return buildLevelLosePopUp(); });
    registerScreen(PAUSE_MENU_SLOT, Layer::GAME, [this] { return buildPauseMenu(); });
    // The flash is made once and comes back each time.
    registerScreen(FLASH_SLOT, Layer::OVERLAY, [this] { return flashEffect_; });
    registerScreen(GAME_BG_SLOT, Layer::BACKDROP, [] { return ArtLibrary::create("GameBG"); });
    registerScreen(SPLASH_SLOT, Layer::BACKDROP, [this] { return std::make_shared<SplashScreen>(*this); });
    registerScreen(INTRO_SLOT, Layer::GAME, [this] { return std::make_shared<IntroScreen>(*this); });
    registerScreen(LOADING_SLOT, Layer::OVERLAY, [this] { return std::make_shared<LoadingScreen>(); });
}

void QVR_Stage::registerScreen(const std::string& slotName, Layer layer, Builder builder) {
    if (slotName.empty() || !builder) {
        logLine("shell: refused a screen slot without a name or a builder (\"" + slotName + "\")");
        return;
    }
    ScreenSlot& slot = slots_[slotName];
    slot.layer = layer;
    slot.build = std::move(builder);
}

bool QVR_Stage::hasScreen(const std::string& slotName) const { return slots_.contains(slotName); }

Container& QVR_Stage::layerOf(Layer layer) {
    if (layer == Layer::GAME) return *gameClip_;
    return *this;
}

const Container& QVR_Stage::layerOf(Layer layer) const {
    if (layer == Layer::GAME) return *gameClip_;
    return *this;
}

std::shared_ptr<DisplayObject> QVR_Stage::showScreen(const std::string& slotName) {
    const auto found = slots_.find(slotName);
    if (found == slots_.end()) {
        std::string known;
        for (const auto& [knownName, slot] : slots_) known += (known.empty() ? "" : ", ") + knownName;
        logLine("shell: no screen \"" + slotName + "\" is registered (registered: " + known + "); nothing shown");
        return nullptr;
    }
    ScreenSlot& slot = found->second;
    if (!slot.ref) {
        slot.ref = slot.build();
        if (!slot.ref) {
            logLine("shell: the builder of \"" + slotName + "\" made nothing");
            return nullptr;
        }
        if (slot.ref->name.empty()) slot.ref->name = slotName;
    }
    Container& layer = layerOf(slot.layer);
    if (slot.ref->parent() != &layer) {
        if (slot.layer == Layer::BACKDROP) {
            layer.addChildAt(slot.ref, getChildIndex(gameClip_));
        } else {
            layer.addChild(slot.ref);
        }
    }
    return slot.ref;
}

void QVR_Stage::clearScreen(const std::string& slotName) {
    const auto found = slots_.find(slotName);
    if (found == slots_.end() || !found->second.ref) return;
    // Hold it until we are done: removal runs its clean-up, which may reach back here.
    const std::shared_ptr<DisplayObject> object = std::move(found->second.ref);
    found->second.ref.reset();
    if (object->parent()) object->removeFromParent();
}

std::shared_ptr<DisplayObject> QVR_Stage::screen(const std::string& slotName) const {
    const auto found = slots_.find(slotName);
    return found == slots_.end() ? nullptr : found->second.ref;
}

bool QVR_Stage::isScreenShown(const std::string& slotName) const {
    const auto found = slots_.find(slotName);
    if (found == slots_.end() || !found->second.ref) return false;
    return found->second.ref->parent() == &layerOf(found->second.layer);
}

std::vector<std::string> QVR_Stage::shownScreens() const {
    std::vector<std::string> names;
    for (const auto& [slotName, slot] : slots_) {
        if (isScreenShown(slotName)) names.push_back(slotName);
    }
    return names;
}

std::vector<std::string> QVR_Stage::registeredScreens() const {
    std::vector<std::string> names;
    for (const auto& [slotName, slot] : slots_) names.push_back(slotName);
    return names;
}

void QVR_Stage::setScreenVisible(const std::string& slotName, bool shown) {
    if (auto object = screen(slotName)) object->visible = shown;
}

void QVR_Stage::clearAllScreens() {
    static constexpr const char* ORDER[] = {
        INTRO_SLOT,        GAME_MODE_SLOT,    LEVEL_MAP_SLOT,       SETTING_SLOT,   SPLASH_SLOT,
        STORE_SLOT,        "helpScreen",      LEVEL_LOSE_SLOT,      LEVEL_WIN_SLOT, PAUSE_MENU_SLOT,
        VALET_BAR_SLOT,    "helpScreen2",     HUD_SLOT,             NAVIGATION_SLOT, ASK_STORE_SLOT,
        SPECIAL_VALET_1_SLOT, SPECIAL_VALET_2_SLOT, SPECIAL_VALET_END_SLOT,
    };
    for (const char* slot : ORDER) clearScreen(slot);
}

// ---- Bars ----

void QVR_Stage::showHUD() {
    const bool fresh = !screen(HUD_SLOT);
    auto hud = showScreen(HUD_SLOT);
    if (hud && fresh && gridGame_) {
        hud->x = gridGame_->x;
        hud->y = HUD_TOP;
    }
}

void QVR_Stage::clearHUD() { clearScreen(HUD_SLOT); }

std::shared_ptr<HUD> QVR_Stage::hud() const { return screenAs<HUD>(HUD_SLOT); }

void QVR_Stage::showNavigation() {
    auto navigation = showScreen(NAVIGATION_SLOT);
    if (navigation) {
        navigation->x = gridGame_ ? gridGame_->x : BOARD_LEFT;
        navigation->y = NAVIGATION_TOP;
    }
}

void QVR_Stage::clearNavigation() { clearScreen(NAVIGATION_SLOT); }

std::shared_ptr<Navigation> QVR_Stage::navigation() const { return screenAs<Navigation>(NAVIGATION_SLOT); }

// ---- Screens of other parts ----

void QVR_Stage::showPauseMenu() { showScreen(PAUSE_MENU_SLOT); }
void QVR_Stage::clearPauseMenu() { clearScreen(PAUSE_MENU_SLOT); }

void QVR_Stage::showGameModeScreen() {
    setBannerVisible(true);
    clearLevelWinPopUp();
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    setScreenVisible(GAME_BG_SLOT, true);
    showScreen(GAME_MODE_SLOT);
}

void QVR_Stage::showLevelMapScreen() {
    setBannerVisible(false);
    clearAllScreens();
    showScreen(LEVEL_MAP_SLOT);
}

void QVR_Stage::showStoreScreen2() {
    setBannerVisible(false);
    if (context_.services.analytics) context_.services.analytics->logEvent("Open Store");
    clearAskStorePopUp();
    showScreen(STORE_SLOT);
}

void QVR_Stage::clearStoreScreen() { clearScreen(STORE_SLOT); }
void QVR_Stage::showValetBar() { showScreen(VALET_BAR_SLOT); }
void QVR_Stage::clearValetBar() { clearScreen(VALET_BAR_SLOT); }
void QVR_Stage::showAskStorePopUp() { showScreen(ASK_STORE_SLOT); }
void QVR_Stage::clearAskStorePopUp() { clearScreen(ASK_STORE_SLOT); }
void QVR_Stage::showSpecialValet1BeginPopUp() { showScreen(SPECIAL_VALET_1_SLOT); }
void QVR_Stage::showSpecialValet2BeginPopUp() { showScreen(SPECIAL_VALET_2_SLOT); }

void QVR_Stage::clearSpecialValet1BeginPopUp() {
    clearScreen(SPECIAL_VALET_1_SLOT);
    specialValet1 = false;
}

void QVR_Stage::clearSpecialValet2BeginPopUp() {
    clearScreen(SPECIAL_VALET_2_SLOT);
    specialValet2 = false;
}

void QVR_Stage::showSpecialValetEndPopUp() { showScreen(SPECIAL_VALET_END_SLOT); }
void QVR_Stage::clearSpecialValetEndPopUp() { clearScreen(SPECIAL_VALET_END_SLOT); }

// ---- Overlays ----

void QVR_Stage::startFlashing() {
    if (!isScreenShown(FLASH_SLOT)) {
        flashEffect_->alpha = 1;
        showScreen(FLASH_SLOT);
    }
    TweenProps fade;
    fade.alpha = 0;
    context_.tweens.to(flashEffect_, FLASH_SECONDS, fade, Ease::QuadOut, [this] { clearScreen(FLASH_SLOT); });
}

// ---- Saved state ----

void QVR_Stage::initSavedState() {
    if (!savedStateHelper_) {
        logLine("shell: the saved state is read before start-up opened its store; nothing read");
        return;
    }
    savedStateHelper_->initSavedState();
}

void QVR_Stage::updateSavedState() {
    if (!savedStateHelper_) {
        logLine("shell: a save before start-up opened the store is dropped");
        return;
    }
    savedStateHelper_->updateSavedState();
}

// ---- Sound ----

void QVR_Stage::addAllGameSounds() {
    if (!context_.services.sound) {
        logLine("shell: no sound library; the game stays silent");
        return;
    }
    SoundTable::registerAll(*context_.services.sound, context_.services.log.get());
}

void QVR_Stage::createVolumeControl() {
    if (!vc_) vc_ = std::make_shared<VolumeControl>();
}

// ---- Seams ----

void QVR_Stage::reportAchievement(const std::string& achievementId) {
    if (achievementReporter) {
        achievementReporter(achievementId);
    } else {
        logLine("achievement " + achievementId + " earned; no achievements object to report it to yet");
    }
}

void QVR_Stage::setBannerVisible(bool shown) {
    if (bannerVisibility) bannerVisibility(shown);
}

}  // namespace zembra
