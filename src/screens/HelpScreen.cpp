/*
 * Moves a strip of help pages by arrow, swipe or drag, for two screens that share HelpPages and
 * differ in their buttons and ways out. currentPage_ counts from 1, so page p has its place at x =
 * -PAGE_WIDTH * (p - 1). A press opens a Drag, pointer moves shift the strip, and after the
 * release either a swipe or settle brings it to rest. A new turn is refused while the strip is
 * sliding. Leaving the stage ends the drag, the slide and the swipe listeners, and the next
 * arrival sets the listeners up again.
 */
#include "screens/HelpScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SwipeEvent.h"
#include "screens/LevelHost.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"

namespace zembra {

// ---- Both screens ----

HelpPages::HelpPages(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
                     SavedFlags& saved, const char* slotName, 
                     const char* className, double dotsY)
    : context_(context), run_(run), levels_(levels), navigator_(navigator), saved_(saved),
      tweens_(context.tweens), dotsY_(dotsY) {
    name = slotName;
    ArtLibrary::dress(className, *this);
    container_ = as<Container>("container");
    leftArrow_ = as<Clip>("left_arrow");
    rightArrow_ = as<Clip>("right_arrow");
    leftArrow_->addEventListener(EventType::CLICK, [this](Event&) { onLeftArrow(); });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) clearAllListeners();
    });
}

// Covers a screen destroyed without leaving the stage first. A second run does no harm, since the
// listener ids are back at 0 and the drag is empty.
HelpPages::~HelpPages() { clearAllListeners(); }

void HelpPages::setPaginator() {
    for (int i = 0; i < TOTAL_SCREENS; ++i) {
        auto& dot = dots_[static_cast<std::size_t>(i)];
        // The dots are made on the first call and reused later, so a second arrival adds no second
        // row.
        if (!dot) {
            dot = ArtLibrary::create("Paginators");
            dot->name = "paginator_" + std::to_string(i);
            dot->x = DOTS_LEFT + DOT_STEP * i;
            dot->y = dotsY_;
            addChild(dot);
        }
        dot->gotoAndStop(1);
    }
    dots_[0]->gotoAndStop(2);
    leftArrow_->visible = false;
    rightArrow_->visible = true;
    // The right arrow's listener survives clearAllListeners, so it is added only once.
    if (rightListener_ == 0) {
        rightListener_ = rightArrow_->addEventListener(EventType::CLICK, [this](Event&) { onRightArrow(); });
    }
}

void HelpPages::listenForSwipes() {
    // This one id stands for both listeners, as they are set and cleared together.
    if (swipeListener_ != 0) return;
    swipeListener_ = container_->addEventListener(EventType::SWIPE, [this](Event& e) {
        const int offset = static_cast<SwipeEvent&>(e).offsetX();
        // The offset is the way the strip moves: 1 is to the right, back to the page before, and
        // -1 is to the left, on to the next.
        if (offset == 1) {
            scrollRight();
        } else if (offset == -1) {
            scrollLeft();
        }
    });
    pressListener_ = container_->addEventListener(EventType::POINTER_DOWN, [this](Event& e) {
        const auto& pointer = static_cast<PointerEvent&>(e);
        onPress(pointer.stageX(), pointer.stageY());
    });
}

void HelpPages::clearAllListeners() {
    // The drag's listeners sit on the stage, which can outlive this screen, so they have to be
    // taken off here.
    endDrag();
    if (container_) tweens_.killTweensOf(*container_);
    if (swipeListener_ != 0) container_->removeEventListener(swipeListener_);
    if (pressListener_ != 0) container_->removeEventListener(pressListener_);
    swipeListener_ = 0;
    pressListener_ = 0;
}

void HelpPages::onPress(double stageX, double stageY) {
    if (isSliding()) return;
    // A drag whose release never arrived is closed first; overwriting it would lose the ids needed
    // to remove its listeners.
    endDrag();
    Stage* on = stage();
    if (!on) return;
    Drag drag;
    drag.fromX = stageX;
    drag.fromY = stageY;
    // Taken from the page, not from where the strip happens to be: on page 3 it is -2 *
    // PAGE_WIDTH.
    drag.pagesX = -PAGE_WIDTH * (currentPage_ - 1);
    drag.stage = on->shared_from_this();
    // On the stage, so the finger is followed wherever it goes and its release is never missed.
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    drag.move = on->addEventListener(
        EventType::POINTER_MOVE,
        [self](Event& e) {
            if (const auto pages = std::static_pointer_cast<HelpPages>(self.lock())) {
                const auto& pointer = static_cast<PointerEvent&>(e);
                pages->onDragMove(pointer.stageX(), pointer.stageY());
            }
        },
        true);
    drag.up = on->addEventListener(
        EventType::POINTER_UP,
        [self](Event&) {
            if (const auto pages = std::static_pointer_cast<HelpPages>(self.lock())) pages->onRelease();
        },
        true);
    drag_ = drag;
}

void HelpPages::onDragMove(double stageX, double stageY) {
    if (!drag_) return;
    const double dx = stageX - drag_->fromX;
    if (!drag_->following) {
        // The strip stays put until the finger has gone at least DRAG_START sideways, and no less
        // sideways than up or down. A move of 30 across and 40 down is not followed. Once
        // following, the drag is no longer tested and goes on until the release.
        if (std::abs(dx) < DRAG_START || std::abs(dx) < std::abs(stageY - drag_->fromY)) return;
        drag_->following = true;
    }
    // Held between the last page and the first, so pulling page 1 to the right leaves the strip at
    // 0.
    container_->x = std::clamp(drag_->pagesX + dx, -PAGE_WIDTH * (TOTAL_SCREENS - 1), 0.0);
}

void HelpPages::onRelease() {
    // Read before endDrag, which empties drag_. A press that never moved the strip needs no
    // settling.
    const bool followed = drag_ && drag_->following;
    endDrag();
    if (!followed) return;
    // A swipe, if the release makes one, comes right after this and turns the page; only when
    // none did are the pages settled, at the next frame.
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    // The screen may be gone by the time the queue runs this, so it holds only a weak pointer.
    context_.queue.post([self] {
        if (const auto pages = std::static_pointer_cast<HelpPages>(self.lock())) pages->settle();
    });
}

void HelpPages::endDrag() {
    if (!drag_) return;
    // If the stage is gone, its listeners went with it, and only the drag's own state is left to
    // clear.
    if (const auto on = drag_->stage.lock()) {
        on->removeEventListener(drag_->move);
        on->removeEventListener(drag_->up);
    }
    drag_.reset();
}

void HelpPages::settle() {
    // Either the swipe has already started a slide, or a new press has taken hold of the strip;
    // both bring it to rest themselves.
    if (isSliding() || drag_) return;
    // Rounds to the nearest page, counted from 0: a strip at -1.6 * PAGE_WIDTH gives 2, the third
    // page.
    const int nearer = std::clamp(static_cast<int>(std::lround(-container_->x / PAGE_WIDTH)), 0, TOTAL_SCREENS - 1);
    const double distance = std::abs(container_->x + PAGE_WIDTH * nearer);
    if (distance < 0.5) {
        container_->x = -PAGE_WIDTH * nearer;
        return;
    }
    // Set before slideTo, which draws the dots and arrows from it. Half a page to go takes half of
    // SLIDE_SECONDS, but no slide takes less than 0.15 seconds.
    currentPage_ = nearer + 1;
    // At the speed of a page's slide, so a short way back is quick.
    slideTo(nearer, std::max(0.15, SLIDE_SECONDS * distance / PAGE_WIDTH));
}

bool HelpPages::isSliding() const { return tweens_.isTweening(*container_); }

// Takes the page counted from 0, unlike currentPage_. The controls change as the slide starts, not
// when it ends, so callers must have updated currentPage_ by then.
void HelpPages::slideTo(int page, double seconds) {
    TweenProps props;
    props.x = -PAGE_WIDTH * page;
    const std::weak_ptr<Container> weak = container_;
    // Clearing the strip's tweens at the end leaves nothing for isSliding to find, so the next
    // turn is let through.
    tweens_.to(container_, seconds, props, Ease::QuadOut, [this, weak] {
        if (const auto c = weak.lock()) tweens_.killTweensOf(*c);
    });
    showControlsForPage();
}

// The page turned from is the one the pages rest on, wherever a drag has left them meanwhile.
void HelpPages::scrollLeft() {
    // From page 1, p is 0: currentPage_ becomes 2 and the strip goes to -PAGE_WIDTH. On the last
    // page, or during a slide, nothing happens.
    const int p = currentPage_ - 1;
    if (p >= TOTAL_SCREENS - 1 || isSliding()) return;
    ++currentPage_;
    slideTo(p + 1);
}

void HelpPages::scrollRight() {
    const int p = currentPage_ - 1;
    if (p <= 0 || isSliding()) return;
    --currentPage_;
    slideTo(p - 1);
}

void HelpPages::onRightArrow() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    // The right arrow asks for the next page, which comes in as the strip moves left; the left
    // arrow is the reverse.
    scrollLeft();
}

void HelpPages::onLeftArrow() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    scrollRight();
}

void HelpPages::showControlsForPage() {
    for (int i = 0; i < TOTAL_SCREENS; ++i) {
        // The dots do not exist until setPaginator has run.
        if (const auto& dot = dots_[static_cast<std::size_t>(i)]) dot->gotoAndStop(i == currentPage_ - 1 ? 2 : 1);
    }
    leftArrow_->visible = currentPage_ > 1;
    rightArrow_->visible = currentPage_ < TOTAL_SCREENS;
}

// ---- From the main menu ----

HelpScreen::HelpScreen(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
                       SavedFlags& saved)
    : HelpPages(context, run, levels, navigator, saved, ScreenNames::HELP, "HelpScreen", DOTS_Y) {
    closeBtn_ = as<Clip>("closeBtn");
    playBtn_ = as<Clip>("play_btn");
    closeBtn_->visible = false;
    playBtn_->visible = false;
    closeBtn_->addEventListener(EventType::CLICK, [this](Event&) { onLeave(); });
    playBtn_->addEventListener(EventType::CLICK, [this](Event&) { onLeave(); });
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

void HelpScreen::onAdded() {
    run_.levelData.currentScreen = "HelpScreen";
    listenForSwipes();
    // Only "intro" needs it, since the backdrop's back button serves the other way in.
    closeBtn_->visible = saved_.getHelpFrom() == "intro";
    setPaginator();
}

void HelpScreen::showControlsForPage() {
    HelpPages::showControlsForPage();
    // The play button appears from page 3 on, and only for "intro"; opened from the menu, the
    // pages keep it hidden as the constructor left it.
    if (currentPage() == 1 || currentPage() == 2) {
        playBtn_->visible = false;
    } else if (saved_.getHelpFrom() == "intro") {
        playBtn_->visible = true;
    }
}

void HelpScreen::onLeave() {
    // Both buttons end here. The flag is cleared and the saved state updated before moving on, so
    // the menu's next play goes straight to the level map.
    saved_.setFirstTimeUser(false);
    saved_.updateSavedState();
    navigator_.showLevelMapScreen();
}

// ---- From the pause menu ----

HelpScreen2::HelpScreen2(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
                         SavedFlags& saved)
    : HelpPages(context, run, levels, navigator, saved, ScreenNames::HELP_2, "HelpScreen2", DOTS_Y) {
    backBtn_ = as<Clip>("backBtn");
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
}

void HelpScreen2::onAdded() {
    run_.levelData.currentScreen = "HelpScreen2";
    listenForSwipes();
    // This listener stays when the screen leaves the stage, so a later arrival must not add
    // another.
    if (backListener_ == 0) backListener_ = backBtn_->addEventListener(EventType::CLICK, [this](Event&) { onBack(); });
    setPaginator();
}

void HelpScreen2::onBack() {
    const auto board = levels_.board();
    if (board) board->setBoardShown(true);
    // The bars and the board's backdrop come back; the menu backdrop goes.
    navigator_.setLevelLayersVisible(true);
    if (board) {
        // The game runs again only once the board and its bars are back in view.
        board->unPauseGame();
        navigator_.clearHelpScreen2();
    } else {
        // No level to go back to (it cannot happen from the pause menu): the main menu leads on.
        navigator_.clearHelpScreen2();
        navigator_.showGameModeScreen();
    }
}

}  // namespace zembra
