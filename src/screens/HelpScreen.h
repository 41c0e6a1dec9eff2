// The how-to-play pages. Both screens show three pages side by side in `container`; the arrows
// and horizontal swipes slide it one page over a second, and a row of three dots shows the page
// in view. A press or swipe while the pages slide is ignored, so two quick presses move one
// page. Between, the pages follow a finger dragged across them (never past the first or last
// page); a release that is no swipe settles them on the page that shows more. HelpScreen comes from the main menu: in the first play ("intro") it offers a close
// button and, on the last page, a play button, both ending the first-time flow at the level
// map. HelpScreen2 comes from the pause menu over the hidden level; its back button shows the
// level again and resumes it. Each opening starts at page 1.
#pragma once

#include <array>
#include <memory>
#include <optional>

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
    // How far a finger goes sideways before the pages follow it, so a tap never nudges them.
    static constexpr double DRAG_START = 10;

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
    void slideTo(int page, double seconds = SLIDE_SECONDS);
    void onPress(double stageX, double stageY);
    void onDragMove(double stageX, double stageY);
    void onRelease();
    // The drag's stage listeners go; the pages stay where the finger left them.
    void endDrag();
    // After a release that brought no swipe: to the nearer page.
    void settle();

    TweenGroup tweens_;
    std::shared_ptr<Container> container_;
    std::shared_ptr<Clip> leftArrow_;
    std::shared_ptr<Clip> rightArrow_;
    std::array<std::shared_ptr<Clip>, TOTAL_SCREENS> dots_{};
    double dotsY_;
    int currentPage_ = 1;
    ListenerId swipeListener_ = 0;
    ListenerId rightListener_ = 0;
    ListenerId pressListener_ = 0;
    // A finger down on the pages: where it went down, where the pages stood, and whether it has
    // gone far enough sideways for them to follow.
    struct Drag {
        double fromX = 0;
        double fromY = 0;
        double pagesX = 0;
        bool following = false;
        std::weak_ptr<DisplayObject> stage;
        ListenerId move = 0;
        ListenerId up = 0;
    };
    std::optional<Drag> drag_;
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
