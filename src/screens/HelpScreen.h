// The how-to-play pages. Both screens show three pages side by side in `container`; the arrows
// and horizontal swipes slide it one page over a second, and a row of three dots shows the page
// in view. A press or swipe while the pages slide is ignored, so two quick presses move one
// page. HelpScreen comes from the main menu: in the first play ("intro") it offers a close
// button and, on the last page, a play button, both ending the first-time flow at the level
// map. HelpScreen2 comes from the pause menu over the hidden level; its back button shows the
// level again and resumes it. Each opening starts at page 1.
#pragma once

#include <array>
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/tween/TweenGroup.h"

namespace zembra {

struct GameContext;
class LevelHost;
struct RunState;
class SavedFlags;
class ScreenNavigator;

class HelpPages : public Clip {
public:
    static constexpr int TOTAL_SCREENS = 3;
    static constexpr double PAGE_WIDTH = 640;
    static constexpr double SLIDE_SECONDS = 1;
    static constexpr double DOT_STEP = 30;
    static constexpr double DOTS_LEFT = (640 - 90) / 2.0;

    ~HelpPages() override;

    // Next page (the container moves left) and previous page; each does nothing on the last or
    // first page or while the pages slide.
    void scrollLeft();
    void scrollRight();
    void onRightArrow();
    void onLeftArrow();
    // Stops the slide and the swipe handler.
    void clearAllListeners();

    int currentPage() const { return currentPage_; }
    bool isSliding() const;
    Container& container() const { return *container_; }
    Clip& leftArrow() const { return *leftArrow_; }
    Clip& rightArrow() const { return *rightArrow_; }
    Clip& paginator(int i) const { return *dots_.at(static_cast<std::size_t>(i)); }

protected:
    HelpPages(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
              SavedFlags& saved, const char* slotName, const char* className, double dotsY);

    // Sets up the page dots and the arrows for page 1.
    void setPaginator();
    void listenForSwipes();
    // The controls for the page now in view; the first-play screen adds its play button.
    virtual void showControlsForPage();

    GameContext& context_;
    RunState& run_;
    LevelHost& levels_;
    ScreenNavigator& navigator_;
    SavedFlags& saved_;

private:
    // The page in view, from 0, as the container's place says.
    int pageInView() const;
    void slideTo(int page);

    TweenGroup tweens_;
    std::shared_ptr<Container> container_;
    std::shared_ptr<Clip> leftArrow_;
    std::shared_ptr<Clip> rightArrow_;
    std::array<std::shared_ptr<Clip>, TOTAL_SCREENS> dots_{};
    double dotsY_;
    int currentPage_ = 1;
    ListenerId swipeListener_ = 0;
    ListenerId rightListener_ = 0;
};

class HelpScreen : public HelpPages {
public:
    static constexpr double DOTS_Y = 900;

    HelpScreen(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
               SavedFlags& saved);

    // The first play's close and play buttons: the flow ends and the level map opens.
    void onLeave();

    Clip& closeBtn() const { return *closeBtn_; }
    Clip& playBtn() const { return *playBtn_; }

    const char* typeName() const override { return "HelpScreen"; }

protected:
    void showControlsForPage() override;

private:
    void onAdded();

    std::shared_ptr<Clip> closeBtn_;
    std::shared_ptr<Clip> playBtn_;
};

class HelpScreen2 : public HelpPages {
public:
    static constexpr double DOTS_Y = 930;

    HelpScreen2(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
                SavedFlags& saved);

    // Back to the paused level, which goes on at once (the pause menu does not come back).
    void onBack();

    Clip& backBtn() const { return *backBtn_; }

    const char* typeName() const override { return "HelpScreen2"; }

private:
    void onAdded();

    std::shared_ptr<Clip> backBtn_;
    ListenerId backListener_ = 0;
};

}  // namespace zembra
