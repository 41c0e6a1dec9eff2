// The level-select map: one tall map dragged up and down, the 140 level buttons along a road
// that climbs from level 1 at the bottom to 140 at the top, the road the player has travelled
// drawn over it in its section's colour, and the player's car at the frontier. A tap on an open
// level starts it; back (on press) goes to the main menu; the trophy opens the achievements.
//
// The shell puts the screen's origin at the bottom centre of the stage, so the visible area is
// x -320..320, y -960..0 in screen coordinates. Set-up runs when the screen joins the stage and
// also overwrites LevelData.currentLevelNum with the frontier; destroy runs when it leaves.
// Taps are told from drags by distance: a press that travels more than 60 units never opens a
// level, even though the button moved with the finger and the release lands on it.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Shape.h"
#include "runtime/tween/TweenGroup.h"

namespace zembra {

class PointerEvent;
struct GameContext;
class LevelHost;
struct RunState;
class SavedFlags;
class ScreenNavigator;
class SignInHost;
class WheelEvent;

class LevelMapScreen : public Clip {
public:
    static constexpr double CONTAINER_Y = -100;
    // The map's content runs 5680 units from top to bottom.
    static constexpr double MAP_HEIGHT = 5680;
    static constexpr double TAP_DISTANCE = 60;
    static constexpr double PAN_SECONDS = 1;
    // How far the car stands from the button it has left.
    static constexpr double CAR_OFFSET = 70;
    static constexpr double LINE_WIDTH = 12;
    // One notch of the mouse wheel moves the map this far.
    static constexpr double WHEEL_STEP = 80;

    LevelMapScreen(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
                   SavedFlags& saved, SignInHost& signInHost);
    ~LevelMapScreen() override;

    // The steps of set-up, public so that tests can follow them.
    void createIcons();
    void moveCar();
    void moveToCurrentLevel();
    // Takes entry n's points as the path and sets the car's colour for the section.
    void drawLine(int levelNum);
    // Draws the path into the canvas in the colour of level n's section.
    void drawPathForCar(int levelNum);
    // Drops every handler, the road and the container's pan; safe to run twice.
    void destroy();

    // The open levels' buttons in road order, for the keyboard's focus.
    std::vector<std::shared_ptr<DisplayObject>> openLevelButtons() const;
    // Scrolls the map, within its limits, so a level's button out of view (or near the edge)
    // comes into it; anything else on the screen is left as it is.
    void scrollToShow(const DisplayObject& button);

    void onLevelClick(DisplayObject& button);
    void onBack();
    void onAchievement();

    // The map's part of the runner's state.
    nlohmann::json toStateJson() const;

    Clip& container() const { return *container_; }
    Container& drawContainer() const { return *drawContainer_; }
    Clip& carMc() const { return *carMc_; }
    Clip& yellowMc() const { return *yellowMc_; }
    Clip& blueMc() const { return *blueMc_; }
    Clip& tapPopUp() const { return *tapPopUp_; }
    Clip& backBtn() const { return *backBtn_; }
    Clip& achievementBtn() const { return *achievementBtn_; }
    // The level button of level n, or null when the art has none.
    std::shared_ptr<Clip> levelButton(int n) const;
    // The container's measured width (W).
    double mapWidth() const { return mapWidth_; }

    std::shared_ptr<Shape> canvas;
    std::vector<Point> movePath;
    bool ignoreClick = false;
    std::weak_ptr<DisplayObject> clickedMc;
    Point touchBeginPoint;
    double lastLevelX = 0;
    double lastLevelY = 0;
    Rect contBounds;
    Rect dragRect;
    // The unlocked levels when the road was last drawn, and the entries drawn since.
    int lotProgress = 0;
    std::vector<int> drawn;

    const char* typeName() const override { return "LevelMapScreen"; }

private:
    void setUp();
    void onTouchBegin(PointerEvent& event);
    void onTouchMove(PointerEvent& event);
    void onTouchEnd(PointerEvent& event);
    void onWheel(WheelEvent& event);
    // The button's position in screen coordinates (level 140's is moved to show the finish).
    void takeReferencePoint(const DisplayObject& button, int n);
    void moveContainerTo(double toX, double toY);
    void setCarFrame(const char* label);
    void placeCar(double carX, double carY, double carRotation);
    // The container's position in the screen for a point given on the stage.
    Point screenPoint(double stageX, double stageY) const;
    // The level number in a button's name ("level_12" gives 12), or 0.
    static int levelOf(const DisplayObject& button);

    GameContext& context_;
    RunState& run_;
    LevelHost& levels_;
    ScreenNavigator& navigator_;
    SavedFlags& saved_;
    SignInHost& signInHost_;
    LevelData& levelData;   // the run's, through the host
    // The stage-wide handlers live on the stage; the screen may outlive it at the end of a run.
    std::weak_ptr<DisplayObject> stage_;
    TweenGroup tweens_;
    std::shared_ptr<Clip> container_;
    std::shared_ptr<Container> drawContainer_;
    std::shared_ptr<Clip> carMc_;
    std::shared_ptr<Clip> yellowMc_;
    std::shared_ptr<Clip> blueMc_;
    std::shared_ptr<Clip> tapPopUp_;
    std::shared_ptr<Clip> backBtn_;
    std::shared_ptr<Clip> achievementBtn_;
    double mapWidth_ = 0;
    ListenerId touchBeginListener_ = 0;
    ListenerId backListener_ = 0;
    ListenerId achievementListener_ = 0;
    ListenerId wheelListener_ = 0;
    ListenerId stageMoveListener_ = 0;
    ListenerId stageUpListener_ = 0;
    // Listeners of the level buttons' clicks, by level number.
    std::vector<std::pair<std::weak_ptr<Clip>, ListenerId>> clickListeners_;
    // While dragging: the container's offset from the finger, taken at the first move.
    bool following_ = false;
    Point followOffset_;
};

}  // namespace zembra
