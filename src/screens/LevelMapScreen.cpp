/*
 * Draws the level map, puts the player's car where progress ends, and lets the player pan the map
 * and start a level. When the screen reaches the stage, setUp wires input and resets the
 * container; createIcons then notes where the current button sits, moveCar draws the driven road
 * and may move currentLevelNum, and moveToCurrentLevel pans by both results. Touch, wheel and
 * scrollToShow share dragRect and move the container through moveContainerTo, which keeps it
 * within limits. The ignoreClick flag tells a drag from a tap. destroy undoes the wiring and may
 * run more than once.
 */
#include "screens/LevelMapScreen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "art/ArtLibrary.h"
#include "art/screens/LevelMapArt.h"
#include "art/screens/LevelMapRoad.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/WheelEvent.h"
#include "screens/LevelHost.h"
#include "screens/LevelIcons.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"
#include "screens/SignInHost.h"

namespace zembra {

namespace {

constexpr double SW = STAGE_WIDTH;
constexpr double SH = STAGE_HEIGHT;
constexpr double PAN_MARGIN = 80;   // kept between what the pan brings on screen and the edges
// The pit stops split the road by colour: levels up to 40 are drawn red, 41 to 90 yellow and the
// rest blue. The waiting car, the road colour and the car's frame all depend on these limits.
constexpr int FIRST_PIT_STOP = 40;
constexpr int SECOND_PIT_STOP = 90;
constexpr int LAST_LEVEL = 140;
constexpr int YELLOW_WAITING_FRAME = 4;
constexpr int BLUE_WAITING_FRAME = 2;

// Levels count from 1 and the road's nodes from 0, so level 40 is node 39. A number off the road
// gives null, which callers must check.
const DrawNode* nodeOf(int n) {
    if (n < 1 || n > static_cast<int>(LevelMapRoad::progressRoad().size())) return nullptr;
    return &LevelMapRoad::progressRoad()[static_cast<std::size_t>(n - 1)];
}

nlohmann::json clipState(const Clip& clip) {
    const std::string& label = clip.currentLabel();
    // The label is written only when it sits on the current frame itself; otherwise the frame
    // number says exactly where the clip stands.
    const bool labelled = !label.empty() && clip.frameOfLabel(label) == clip.currentFrame();
    return {{"visible", clip.visible},
            {"frame", labelled ? nlohmann::json(label) : nlohmann::json(clip.currentFrame())},
            {"x", clip.x},
            {"y", clip.y},
            {"rotation", clip.rotation}};
}

}  // namespace

LevelMapScreen::LevelMapScreen(GameContext& context, RunState& run, LevelHost& levels,
                               ScreenNavigator& navigator, SavedFlags& saved, SignInHost& signInHost)
    : context_(context), run_(run), levels_(levels), navigator_(navigator), saved_(saved),
      signInHost_(signInHost), levelData(run.levelData), stage_(context.stage.weak_from_this()),
      tweens_(context.tweens) {
    name = ScreenNames::LEVEL_MAP;
    // The map's buttons are the game's LevelIcons, each dressing itself.
    LevelMapArt::buildLevelMapScreen(*this, [] { return std::make_shared<LevelIcons>(); });
    // These lookups go by path and need the children that the build above has just added.
    container_ = as<Clip>("container");
    drawContainer_ = as<Container>("container/drawContainer");
    carMc_ = as<Clip>("container/car_mc");
    yellowMc_ = as<Clip>("container/yellow_mc");
    blueMc_ = as<Clip>("container/blue_mc");
    tapPopUp_ = as<Clip>("container/tapPopUp");
    backBtn_ = as<Clip>("backBtn");
    achievementBtn_ = as<Clip>("achievementBtn");
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) setUp();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) destroy();
    });
}

LevelMapScreen::~LevelMapScreen() { destroy(); }

std::shared_ptr<Clip> LevelMapScreen::levelButton(int n) const {
    return std::dynamic_pointer_cast<Clip>(container_->getChildByName("level_" + std::to_string(n)));
}

// Reads the number after the six characters of "level_", so "level_12" gives 12. Another name, or
// a number stoi cannot read or hold, gives 0, which callers take as no level.
int LevelMapScreen::levelOf(const DisplayObject& button) {
    const std::string& n = button.name;
    if (n.rfind("level_", 0) != 0) return 0;
    try {
        return std::stoi(n.substr(6));
    } catch (const std::exception&) {
        return 0;
    }
}

void LevelMapScreen::setUp() {
    // An id of zero means not wired, so a second setUp without a destroy between adds no second
    // listener.
    if (touchBeginListener_ == 0) {
        touchBeginListener_ = container_->addEventListener(EventType::POINTER_DOWN, [this](Event& e) {
            if (auto* p = dynamic_cast<PointerEvent*>(&e)) onTouchBegin(*p);
        });
    }
    if (backListener_ == 0) backListener_ = backBtn_->addEventListener(EventType::POINTER_DOWN, [this](Event&) { onBack(); });
    if (achievementListener_ == 0) {
        achievementListener_ = achievementBtn_->addEventListener(EventType::POINTER_DOWN, [this](Event&) { onAchievement(); });
    }
    if (wheelListener_ == 0) {
        wheelListener_ = addEventListener(EventType::WHEEL, [this](Event& e) {
            if (auto* w = dynamic_cast<WheelEvent*>(&e)) onWheel(*w);
        });
    }
    signInHost_.sendOfflineAchievements();

    // The container goes back to its start before anything is measured: takeReferencePoint
    // converts through its current position, and moveToCurrentLevel builds its targets on it.
    container_->x = 0;
    container_->y = CONTAINER_Y;
    mapWidth_ = container_->getBounds(this).width;
    // The map is centred, so it can slide by half its extra width each way: a map 300 wider than
    // the stage gives a slack of 150, and x runs from -150 to 150.
    const double slack = (mapWidth_ - SW) / 2;
    contBounds = {-slack, CONTAINER_Y, slack, CONTAINER_Y - SH};

    createIcons();
    moveCar();
    // Asked for again after createIcons, because moveCar has since placed the cars and may have
    // changed currentLevelNum, and the pan takes both into account.
    if (!saved_.getShowHelp()) moveToCurrentLevel();
    // The flag is cleared last, since createIcons reads it too and would start a pan on the first
    // visit if it were already false.
    if (saved_.getShowHelp()) {
        // The first visit shows the hint and stays at the bottom, by level 1.
        tapPopUp_->gotoAndStop(2);
        saved_.setShowHelp(false);
        saved_.updateSavedState();
    }
}

void LevelMapScreen::createIcons() {
    for (const std::string& lot : levelData.gameLots) {
        const auto it = levelData.levels.find(lot);
        if (it == levelData.levels.end()) continue;
        for (const LevelRecord& record : it->second) {
            const int n = record.masterLevelNum;
            const auto button = levelButton(n);
            if (!button) continue;
            const bool current = n == levelData.currentLevelNum;
            // The lock is looked up by a zero-based index, so level 40 asks for 39. A locked
            // button gets its frame but no number and no click listener.
            if (levelData.getLockedState(lot, n - 1)) {
                button->gotoAndStop(LevelIcons::LOCKED);
                if (current) {
                    takeReferencePoint(*button, n);
                    if (!saved_.getShowHelp()) moveToCurrentLevel();
                }
                continue;
            }
            if (current) {
                // This uses currentLevelNum as it stands before moveCar changes it, so the
                // reference point belongs to the level that was current when the screen opened.
                takeReferencePoint(*button, n);
                if (!saved_.getShowHelp()) moveToCurrentLevel();
                button->gotoAndStop(LevelIcons::CURRENT);
            } else {
                button->gotoAndStop(LevelIcons::OPEN);
            }
            if (auto text = std::dynamic_pointer_cast<TextField>(button->getChildByName("levelNumText"))) {
                // Written after the frame is chosen, because entering the frame puts levelNum,
                // empty unless set, into the same text.
                text->text = std::to_string(n);
            }
            // Buttons outlive a setUp, so one that already has its listener is left alone; a
            // second listener would start the level twice on one click.
            const bool wired = std::any_of(clickListeners_.begin(), clickListeners_.end(),
                                           [&button](const auto& entry) { return entry.first.lock() == button; });
            if (!wired) {
                // The button owns this listener, so the listener holds it weakly; a shared pointer
                // here would keep the button alive through itself.
                const std::weak_ptr<Clip> weak = button;
                const ListenerId id = button->addEventListener(EventType::CLICK, [this, weak](Event&) {
                    if (auto b = weak.lock()) onLevelClick(*b);
                });
                clickListeners_.emplace_back(button, id);
            }
        }
    }
}

void LevelMapScreen::takeReferencePoint(const DisplayObject& button, int n) {
    const Point inScreen = globalToLocal(container_->localToGlobal({button.x, button.y}));
    lastLevelX = inScreen.x;
    lastLevelY = inScreen.y;
    if (n == LAST_LEVEL) {
        // The last button's view is moved so that the finish beyond it shows.
        lastLevelX -= 350;
        lastLevelY -= 150;
    }
}

void LevelMapScreen::setCarFrame(const char* label) { carMc_->gotoAndStop(std::string(label)); }

// Shows the moving car and hides both waiting cars, so just one of the three is seen.
void LevelMapScreen::placeCar(double carX, double carY, double carRotation) {
    carMc_->visible = true;
    yellowMc_->visible = false;
    blueMc_->visible = false;
    carMc_->x = carX;
    carMc_->y = carY;
    carMc_->rotation = carRotation;
}

// Walks the road from level 1, drawing each passed level and moving currentLevelNum along, then
// places a car at the first level not passed and stops. With a progress of 5, levels 1 to 4 are
// drawn, currentLevelNum ends at 5 and the car stands at the start of road 5.
void LevelMapScreen::moveCar() {
    // A new canvas replaces the old one, so roads from an earlier call do not stay under the new
    // drawing.
    if (canvas) canvas->removeFromParent();
    canvas = std::make_shared<Shape>();
    canvas->name = "canvas";
    drawContainer_->addChild(canvas);
    drawn.clear();

    // Levels open in order, so the open levels are 1..P.
    const int progress = levelData.getLotProgress(levelData.currentLotMode);
    lotProgress = progress;
    for (int n = 1; n <= static_cast<int>(LevelMapRoad::progressRoad().size()); ++n) {
        if (progress == 1) {
            carMc_->visible = true;
            setCarFrame("RED");
            yellowMc_->visible = false;
            blueMc_->visible = false;
        }
        if (n < progress) {
            // The pit stops and level 1 get no colour here; drawLine sets the frame for the pit
            // stops themselves, still red at 40 and yellow at 90.
            const char* colour = n > 1 && n < FIRST_PIT_STOP                 ? "RED"
                                 : n > FIRST_PIT_STOP && n < SECOND_PIT_STOP ? "YELLOW"
                                 : n > SECOND_PIT_STOP && n < LAST_LEVEL     ? "BLUE"
                                                                             : nullptr;
            if (colour) {
                setCarFrame(colour);
                carMc_->visible = true;
                yellowMc_->visible = false;
                blueMc_->visible = false;
            }
            if (n + 1 == FIRST_PIT_STOP || n + 1 == SECOND_PIT_STOP || n + 1 == LAST_LEVEL) {
                // The level before a pit stop or the end: its road and the next are drawn together.
                drawLine(n);
                drawLine(n + 1);
                // For n = 39 this gives 40. If progress goes beyond 40, the pass for 40 draws that
                // road again, so drawn can hold the number twice.
                levelData.currentLevelNum = n + 1;
                continue;
            }
            drawLine(n);
            levelData.currentLevelNum = n + 1;
            continue;
        }
        // The first level not passed: the car waits on the road into it.
        if (n == FIRST_PIT_STOP || n == FIRST_PIT_STOP + 1) {
            carMc_->visible = false;
            blueMc_->visible = false;
            yellowMc_->visible = true;
            yellowMc_->gotoAndStop(YELLOW_WAITING_FRAME);
            yellowMc_->rotation = 180;
            levelData.currentLevelNum = FIRST_PIT_STOP;
        } else if (n == SECOND_PIT_STOP || n == SECOND_PIT_STOP + 1) {
            carMc_->visible = false;
            yellowMc_->visible = false;
            blueMc_->visible = true;
            blueMc_->gotoAndStop(BLUE_WAITING_FRAME);
            blueMc_->rotation = 180;
            levelData.currentLevelNum = SECOND_PIT_STOP;
        } else if (n == LAST_LEVEL) {
            // At the end of the road the car heads on past the last button to the finish.
            placeCar(37, -4403, 180);
        } else if (const DrawNode* node = nodeOf(n); node && node->points.size() >= 2) {
            const Point p0 = node->points[0], p1 = node->points[1];
            if (p0.x == p1.x) {
                // Stage y grows downwards, so a road going up has the smaller y second: from (0,
                // 0) to (0, -100) the car stands at y = -CAR_OFFSET, turned -90.
                if (p0.y < p1.y) {
                    placeCar(p0.x, p0.y + CAR_OFFSET, 90);
                } else {
                    placeCar(p0.x, p0.y - CAR_OFFSET, -90);
                }
            } else if (p0.x < p1.x) {
                placeCar(p0.x + CAR_OFFSET, p0.y, 0);
            } else {
                placeCar(p0.x - CAR_OFFSET, p0.y, 180);
            }
        }
        break;
    }
}

// Loads the level's points into movePath for drawPathForCar, and leaves it empty when the road has
// no such node. Levels 1 and 2 keep the car's frame as it is.
void LevelMapScreen::drawLine(int levelNum) {
    const DrawNode* node = nodeOf(levelNum);
    movePath = node ? node->points : std::vector<Point>{};
    if (levelNum >= 3 && levelNum <= FIRST_PIT_STOP) {
        setCarFrame("RED");
    } else if (levelNum > FIRST_PIT_STOP && levelNum <= SECOND_PIT_STOP) {
        setCarFrame("YELLOW");
    } else if (levelNum > SECOND_PIT_STOP) {
        setCarFrame("BLUE");
    }
    drawPathForCar(levelNum);
}

void LevelMapScreen::drawPathForCar(int levelNum) {
    // The number is recorded before the checks, so drawn lists the level even when there is
    // nothing to draw.
    drawn.push_back(levelNum);
    if (!canvas || movePath.empty()) return;
    const std::uint32_t colour = levelNum <= FIRST_PIT_STOP ? 0xFF3300 : levelNum <= SECOND_PIT_STOP ? 0xFFCC00 : 0x0099FF;
    Graphics& g = canvas->graphics;
    g.lineStyle(LINE_WIDTH, colour);
    g.moveTo(movePath[0].x, movePath[0].y);
    for (std::size_t i = 1; i < movePath.size(); ++i) g.lineTo(movePath[i].x, movePath[i].y);
    // Arrows on the driven road too, which covers the road's own.
    g.noLine();
    for (const auto& arrow : LevelMapRoad::arrowsAlong(movePath, 52, 104, 5)) {
        g.beginFill(0xFFFFFF, 0.85);
        g.moveTo(arrow[0].x, arrow[0].y);
        for (std::size_t i = 1; i < arrow.size(); ++i) g.lineTo(arrow[i].x, arrow[i].y);
        g.lineTo(arrow[0].x, arrow[0].y);
        g.endFill();
    }
}

// Works out where the container should stand so that the current level is in view, then slides it
// there. It needs the reference point from createIcons and, for the check on the cars, what
// moveCar left behind.
void LevelMapScreen::moveToCurrentLevel() {
    const double bx = lastLevelX, by = lastLevelY;
    const double slack = (mapWidth_ - SW) / 2;
    double targetX = 0;
    // With a slack of 150 and the container at 0, a button at x = -20 gives -170, below -150, so
    // the target is 150 and the map's left edge meets the stage's.
    if (bx - 150 < -slack) {
        // The map's left edge comes to the stage's left edge.
        targetX = container_->x + slack;
    } else if (bx > slack - SW / 2) {
        targetX = -slack + 100;
    }
    // That rule can leave the current level's button or the player's car (or a car waiting at
    // a pit stop on the same stretch) off the screen's side, as at the finish. Then they come
    // on screen together instead, centred between them within the map's edges; the level's
    // button wins when they cannot all fit.
    if (const auto button = levelButton(levelData.currentLevelNum)) {
        // Everything in the container's own space, wherever a piece sits inside it; the map is
        // centred on the screen, so a container point x shows at SW / 2 + container x + x.
        const auto at = [this](const DisplayObject& o) { return container_->globalToLocal(o.localToGlobal({0, 0})); };
        const Point b = at(*button);
        // The span starts as the button alone, and a car joins only if the widened span still
        // fits, so the button keeps its place whatever the cars do.
        double left = b.x, right = b.x;
        const auto include = [&](const std::shared_ptr<Clip>& car) {
            if (!car || !car->visible) return;
            const Point c = at(*car);
            // A car more than half a screen above or below the button is on another stretch and
            // must not pull the view sideways.
            if (std::abs(c.y - b.y) > SH / 2) return;
            const double l = std::min(left, c.x), r = std::max(right, c.x);
            if (r - l > SW - 2 * PAN_MARGIN) return;
            left = l;
            right = r;
        };
        include(carMc_);
        include(yellowMc_);
        include(blueMc_);
        const bool onScreen = SW / 2 + targetX + left >= PAN_MARGIN && SW / 2 + targetX + right <= SW - PAN_MARGIN;
        // Half the span's sum, negated, centres it: from -300 to -100 asks for 200, which a slack
        // of 150 cuts to 150.
        if (!onScreen) targetX = std::clamp(-(left + right) / 2, -slack, slack);
    }
    double targetY = 0;
    if (by < CONTAINER_Y - SH) {
        // Levels further up have smaller y, so the container moves down to show them. A button 500
        // above the threshold moves it by 500 plus 100, unless the cap at the map's top is reached
        // first.
        targetY = std::min(container_->y - (by - (CONTAINER_Y - SH)) + 100, MAP_HEIGHT + 2 * CONTAINER_Y - SH);
    }
    TweenProps props;
    props.x = targetX;
    props.y = targetY;
    // The callback holds the container weakly, so the pan does not keep it alive by way of its own
    // callback.
    const std::weak_ptr<Clip> weak = container_;
    tweens_.to(container_, PAN_SECONDS, props, Ease::QuadOut, [this, weak] {
        if (auto c = weak.lock()) tweens_.killTweensOf(*c);
    });
}

Point LevelMapScreen::screenPoint(double stageX, double stageY) const { return globalToLocal({stageX, stageY}); }

void LevelMapScreen::onTouchBegin(PointerEvent& event) {
    const auto stage = stage_.lock();
    if (!stage) return;
    if (stageMoveListener_ == 0) {
        // The move and release are heard on the stage, so a drag goes on when the finger leaves
        // the map.
        stageMoveListener_ = stage->addEventListener(EventType::POINTER_MOVE, [this](Event& e) {
            if (auto* p = dynamic_cast<PointerEvent*>(&e)) onTouchMove(*p);
        });
    }
    if (stageUpListener_ == 0) {
        stageUpListener_ = stage->addEventListener(EventType::POINTER_UP, [this](Event& e) {
            if (auto* p = dynamic_cast<PointerEvent*>(&e)) onTouchEnd(*p);
        });
    }
    touchBeginPoint = {event.stageX(), event.stageY()};
    clickedMc.reset();
    // Only a press directly on a level button is remembered; onTouchEnd needs it to allow the
    // click.
    if (DisplayObject* target = event.target(); target && target->parent() == container_.get() && levelOf(*target) > 0) {
        clickedMc = target->weak_from_this();
    }
    const double slack = (mapWidth_ - SW) / 2;
    // The rectangle's last two values are sizes, not edges: with a slack of 150, x starts at -150
    // and is 300 wide, ending at 150.
    dragRect = {-slack, CONTAINER_Y, mapWidth_ - SW, MAP_HEIGHT - SH};
    following_ = false;
}

void LevelMapScreen::moveContainerTo(double toX, double toY) {
    container_->x = std::clamp(toX, dragRect.left(), dragRect.right());
    container_->y = std::clamp(toY, dragRect.top(), dragRect.bottom());
}

void LevelMapScreen::onTouchMove(PointerEvent& event) {
    // Any movement blocks the click for now; onTouchEnd allows it again if the finger turns out to
    // have hardly moved.
    ignoreClick = true;
    const Point finger = screenPoint(event.stageX(), event.stageY());
    if (!following_) {
        // Following keeps the offset the container had from the finger when it began.
        following_ = true;
        // With the container at 20 and the finger at -30 the offset is 50, so a finger at -10 puts
        // the container at 40 and the map does not jump. Past an edge the offset stays, so the map
        // waits until the finger comes back.
        followOffset_ = {container_->x - finger.x, container_->y - finger.y};
    }
    moveContainerTo(finger.x + followOffset_.x, finger.y + followOffset_.y);
}

void LevelMapScreen::onTouchEnd(PointerEvent& event) {
    if (const auto stage = stage_.lock()) {
        stage->removeEventListener(stageMoveListener_);
        stage->removeEventListener(stageUpListener_);
    }
    stageMoveListener_ = stageUpListener_ = 0;
    following_ = false;
    // Only the press and release points count, so a long drag that ends near its start is still a
    // tap.
    const double d = std::hypot(event.stageX() - touchBeginPoint.x, event.stageY() - touchBeginPoint.y);
    if (d > TAP_DISTANCE) {
        ignoreClick = true;
    } else if (!clickedMc.expired()) {
        ignoreClick = false;
    }
}

void LevelMapScreen::onWheel(WheelEvent& event) {
    // A desktop wheel scrolls within the same limits as a drag; it stops a pan under way.
    tweens_.killTweensOf(*container_);
    const double slack = (mapWidth_ - SW) / 2;
    // Set here too, because the wheel may turn before a touch has set the limits.
    dragRect = {-slack, CONTAINER_Y, mapWidth_ - SW, MAP_HEIGHT - SH};
    moveContainerTo(container_->x - event.deltaX() * WHEEL_STEP, container_->y + event.deltaY() * WHEEL_STEP);
}

// Lists the buttons in level order. Locked ones drop out because createIcons gives them no click
// listener.
std::vector<std::shared_ptr<DisplayObject>> LevelMapScreen::openLevelButtons() const {
    std::vector<std::shared_ptr<DisplayObject>> open;
    for (int n = 1; n <= LAST_LEVEL; ++n) {
        auto button = levelButton(n);
        if (button && button->visible && button->mouseEnabled && button->hasEventListener(EventType::CLICK)) {
            open.push_back(std::move(button));
        }
    }
    return open;
}

void LevelMapScreen::scrollToShow(const DisplayObject& button) {
    // The shift below moves the container, which brings the button along only if it sits directly
    // inside.
    if (button.parent() != container_.get()) return;
    // The visible area is x -SW/2..SW/2, y -SH..0 in screen coordinates.
    const Rect box = button.getBounds(this);
    const bool inView = box.top() >= -SH + PAN_MARGIN && box.bottom() <= -PAN_MARGIN &&
                        box.left() >= -SW / 2 + PAN_MARGIN && box.right() <= SW / 2 - PAN_MARGIN;
    if (inView) return;
    tweens_.killTweensOf(*container_);
    const double slack = (mapWidth_ - SW) / 2;
    dragRect = {-slack, CONTAINER_Y, mapWidth_ - SW, MAP_HEIGHT - SH};
    // Its centre to the screen's centre, as near as the map's edges allow.
    moveContainerTo(container_->x - (box.x + box.width / 2), container_->y + (-SH / 2 - (box.y + box.height / 2)));
}

void LevelMapScreen::onLevelClick(DisplayObject& button) {
    if (ignoreClick) return;
    const int n = levelOf(button);
    if (n <= 0) return;
    run_.sound.play(SoundTable::LEVEL_BUTTON_CLICK);
    // startLevel starts whatever currentLevelNum holds, so it has to be set first.
    levelData.currentLevelNum = n;
    tapPopUp_->gotoAndStop(1);
    levels_.startLevel();
}

void LevelMapScreen::onBack() {
    // The listeners and the pan go before the navigator changes screens.
    destroy();
    navigator_.showGameModeScreen();
}

// The map covers the backdrop's achievements corner, so its own button, in that corner, logs
// what the corner button logs from the map.
void LevelMapScreen::onAchievement() {
    if (const auto& analytics = context_.services.analytics) {
        analytics->logEvent("Achievement", {{"Source", "Level Selection Screen"}});
    }
    signInHost_.showAchievements();
}

// Runs from the back button, on removal from the stage and from the destructor. Ids return to zero
// and lists are emptied, so a repeat finds nothing to remove and a later setUp can wire everything
// again.
void LevelMapScreen::destroy() {
    tapPopUp_->gotoAndStop(1);
    // The stage is held weakly and may already be gone, and its listeners with it.
    if (const auto stage = stage_.lock()) {
        if (stageMoveListener_ != 0) stage->removeEventListener(stageMoveListener_);
        if (stageUpListener_ != 0) stage->removeEventListener(stageUpListener_);
    }
    stageMoveListener_ = stageUpListener_ = 0;
    following_ = false;
    if (canvas) canvas->removeFromParent();
    canvas.reset();
    for (const auto& [weak, id] : clickListeners_) {
        if (auto button = weak.lock()) button->removeEventListener(id);
    }
    clickListeners_.clear();
    if (backListener_ != 0) backBtn_->removeEventListener(backListener_);
    if (achievementListener_ != 0) achievementBtn_->removeEventListener(achievementListener_);
    if (touchBeginListener_ != 0) container_->removeEventListener(touchBeginListener_);
    if (wheelListener_ != 0) removeEventListener(wheelListener_);
    backListener_ = achievementListener_ = touchBeginListener_ = wheelListener_ = 0;
    // The pan's callback uses this screen, so the pan must not outlast it.
    tweens_.killTweensOf(*container_);
}

nlohmann::json LevelMapScreen::toStateJson() const {
    nlohmann::json nodes = nlohmann::json::array();
    for (const DrawNode& node : LevelMapRoad::progressRoad()) {
        nlohmann::json points = nlohmann::json::array();
        for (const Point& p : node.points) points.push_back({p.x, p.y});
        nodes.push_back(std::move(points));
    }
    // The set removes repeats and sorts, so a pit stop's road drawn twice is listed once.
    const std::set<int> drawnSet(drawn.begin(), drawn.end());
    return {{"drawNodes", std::move(nodes)},
            {"drawn", std::vector<int>(drawnSet.begin(), drawnSet.end())},
            {"P", lotProgress},
            {"currentLevelNum", levelData.currentLevelNum},
            {"container", {{"x", container_->x}, {"y", container_->y}}},
            {"mapWidth", mapWidth_},
            {"ignoreClick", ignoreClick},
            {"tapPopUp", tapPopUp_->currentFrame()},
            {"car_mc", clipState(*carMc_)},
            {"yellow_mc", clipState(*yellowMc_)},
            {"blue_mc", clipState(*blueMc_)}};
}

}  // namespace zembra
