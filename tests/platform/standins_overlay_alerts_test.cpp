// The overlay alert dialogs: a tap on a button reports that button at the next drain (never
// inside the tap), closeAll reports every dialog before it returns (presses still waiting for
// the queue included, so nothing lands late), the topmost dialog is the one named "alert", and
// the backdrop keeps touches from the game underneath.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/standins/OverlayAlerts.h"
#include "platform/headless/HeadlessLog.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Pressables.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

// The overlay is added to the stage after the game and so lies above it, which lets a dialog catch
// touches first. The alerts come last because they are built from the overlay, queue and log.
struct Rig {
    MainQueue queue;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> game = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<Container> overlay = stage->addChild(std::make_shared<Container>());
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    OverlayAlerts alerts{overlay, queue, log};

    Rig() {
        game->name = "game";
        overlay->name = "overlay";
    }
    void tapAt(Point p) {
        stage->pointerDown(p.x, p.y);
        stage->pointerUp(p.x, p.y);
    }
    // Gives the middle of the child's bounds as a point for tapAt. The child must exist at the
    // time of the call, so a closed dialog's button cannot be asked for.
    Point centreOf(const std::string& path) const {
        const Rect b = stage->child(path)->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tap(const std::string& path) { tapAt(centreOf(path)); }
};

TEST(OverlayAlerts, AButtonReportsItsIndexAtTheNextDrainAndTheDialogIsGoneAtOnce) {
    struct Case { std::vector<std::string> buttons; int press; };
    // With an empty list the single "Ok" counts as index 0, so callers get the same report as from
    // a list of one button.
    for (const Case& c : {Case{{}, 0}, Case{{"Yes", "No"}, 0}, Case{{"Yes", "No"}, 1},
                          Case{{"Rate Now", "Ask Me Later", "Don't ask again"}, 2}}) {
        Rig rig;
        std::vector<int> reports;
        rig.alerts.show("Title", "Message", c.buttons, [&reports](int i) { reports.push_back(i); });
        const std::string where = std::to_string(c.buttons.size()) + " buttons, press " + std::to_string(c.press);
        // A dialog without buttons gets one "Ok".
        const auto label = rig.stage->as<TextField>("overlay/alert/button_" + std::to_string(c.press) + "/label");
        EXPECT_EQ(label->text, c.buttons.empty() ? "Ok" : c.buttons[static_cast<std::size_t>(c.press)]) << where;

        rig.tap("overlay/alert/button_" + std::to_string(c.press));
        EXPECT_TRUE(reports.empty()) << where << ": reported inside the tap";
        // The dialog leaves the screen inside the tap although its report still waits for the
        // queue, so a second tap cannot press the same button again.
        EXPECT_EQ(rig.alerts.openCount(), 0) << where;
        EXPECT_EQ(rig.overlay->numChildren(), 0) << where;
        rig.queue.drain();
        EXPECT_EQ(reports, std::vector<int>{c.press}) << where;
        // A second drain proves that the report was taken off the queue by the first.
        rig.queue.drain();
        EXPECT_EQ(reports.size(), 1u) << where << ": reported twice";
    }
}

TEST(OverlayAlerts, CloseAllReportsEveryDialogBeforeReturningAndNothingArrivesLater) {
    Rig rig;
    std::vector<std::string> reports;
    // The name is copied into the returned callback, which outlives this call; the list is held by
    // reference and must live as long as the dialogs.
    const auto reportAs = [&reports](std::string name) {
        return [&reports, name](int i) { reports.push_back(name + ":" + std::to_string(i)); };
    };
    rig.alerts.show("", "pressed", {"Ok"}, reportAs("pressed"));
    rig.tap("overlay/alert/button_0");   // its report now waits for the queue
    rig.alerts.show("", "older", {"Ok"}, reportAs("older"));
    rig.alerts.show("", "newer", {"Yes", "No"}, reportAs("newer"));

    // Three reports are owed here: the queued press with its button 0, then the two open dialogs
    // with -1. Callers can rely on having heard them all when this returns.
    rig.alerts.closeAll();
    // The press happened first and keeps its button; open dialogs close newest first.
    EXPECT_EQ(reports, (std::vector<std::string>{"pressed:0", "newer:-1", "older:-1"}));
    EXPECT_EQ(rig.alerts.openCount(), 0);
    EXPECT_EQ(rig.overlay->numChildren(), 0);

    // A dialog opened right after must not hear of the earlier ones.
    rig.alerts.show("", "after", {"Ok"}, reportAs("after"));
    // The press had put its report on the queue before closeAll delivered it. Draining now must
    // not deliver it a second time, so the count stays at 3.
    rig.queue.drain();
    EXPECT_EQ(reports.size(), 3u) << "a report arrived after closeAll";
    EXPECT_EQ(rig.alerts.openCount(), 1);
}

TEST(OverlayAlerts, CloseAllLeavesADialogThatAReportOpensAndTheTopmostIsAlwaysNamedAlert) {
    Rig rig;
    int reopened = 0;
    rig.alerts.show("", "first", {"A"}, [](int) {});
    // This callback opens a dialog while closeAll is still running. closeAll must end only the
    // dialogs that were open when it began; if it went on until none was left, it would close
    // "third" too, and a callback that reopens each time would keep it going forever.
    rig.alerts.show("", "second", {"B"}, [&](int i) {
        EXPECT_EQ(i, Alerts::ALERT_DISMISSED);
        ++reopened;
        rig.alerts.show("", "third", {"C"}, [](int) {});
    });
    EXPECT_EQ(rig.stage->as<TextField>("overlay/alert/message")->text, "second");
    // The newest dialog takes the name "alert" and the one below becomes "alert_1", so a path
    // starting with "overlay/alert" reaches the dialog the player can press.
    EXPECT_NE(rig.overlay->getChildByName("alert_1"), nullptr) << "the dialog underneath is renamed";

    rig.alerts.closeAll();
    EXPECT_EQ(reopened, 1);
    // Stops the test if nothing is open, because the next line uses the found text field without a
    // check.
    ASSERT_EQ(rig.alerts.openCount(), 1);
    EXPECT_EQ(rig.stage->as<TextField>("overlay/alert/message")->text, "third");

    // Closing the top brings the one under it back to the name "alert".
    rig.alerts.show("", "fourth", {"D"}, [](int) {});
    rig.tap("overlay/alert/button_0");
    EXPECT_EQ(rig.stage->as<TextField>("overlay/alert/message")->text, "third");
}

TEST(OverlayAlerts, TheBackKeyClosesOnlyTheTopmostDialogAsDismissedAndOtherwiseGoesOn) {
    Rig rig;
    std::vector<std::string> reports;
    // The return value tells the caller whether the key was used up; false lets the game handle
    // it.
    EXPECT_FALSE(rig.alerts.closeTopOnBack()) << "no dialog: the key is the game's";
    rig.alerts.show("First", "", {"Ok"}, [&reports](int b) { reports.push_back("first " + std::to_string(b)); });
    rig.alerts.show("Second", "", {"Yes", "No"}, [&reports](int b) { reports.push_back("second " + std::to_string(b)); });
    EXPECT_TRUE(rig.alerts.closeTopOnBack());
    // Unlike closeAll, the back key leaves its report to the next drain, as a button tap does, so
    // no callback runs in the middle of key handling.
    EXPECT_TRUE(reports.empty()) << "reported inside the key press";
    EXPECT_EQ(rig.alerts.openCount(), 1);
    EXPECT_EQ(rig.stage->as<TextField>("overlay/alert/title")->text, "First");
    rig.queue.drain();
    EXPECT_EQ(reports, std::vector<std::string>{"second " + std::to_string(Alerts::ALERT_DISMISSED)});
}

TEST(OverlayAlerts, TheBackdropKeepsTouchesFromTheGameButLetsAReleaseThrough) {
    Rig rig;
    auto button = rig.game->addChild(std::make_shared<Shape>());
    button->graphics.beginFill(0xFF0000);
    // The button fills 640 by 960, so the point 20, 20 used below lies on it and would reach the
    // game if the backdrop let it pass.
    button->graphics.drawRect(0, 0, 640, 960);
    std::vector<std::string> heard;
    for (const auto type : {EventType::POINTER_DOWN, EventType::POINTER_UP, EventType::CLICK}) {
        // The type is copied because the loop variable is gone by the time the listener runs.
        button->addEventListener(type, [&heard, type](Event&) { heard.push_back("game:" + std::string(type)); });
        rig.stage->addEventListener(type, [&heard, type](Event&) { heard.push_back("stage:" + std::string(type)); });
    }
    rig.alerts.show("", "modal", {"Ok"}, [](int) {});

    rig.tapAt({20, 20});   // on the backdrop, away from the panel
    // The press and the click stop at the backdrop, while the release still reaches the stage's
    // listeners, so code there that waits for a finger to lift is not left hanging. The game's
    // button hears none of the three.
    EXPECT_EQ(heard, std::vector<std::string>{"stage:pointerUp"});
    EXPECT_EQ(rig.alerts.openCount(), 1) << "a tap on the backdrop is not an answer";

    rig.tap("overlay/alert/button_0");
    // Drops whatever the tap on "Ok" itself reported, so the first entry below belongs to the new
    // tap. The dialog's own report has not been drained yet: touches return to the game as soon as
    // it is closed.
    heard.clear();
    rig.tapAt({20, 20});
    EXPECT_EQ(heard.front(), "game:pointerDown") << "the game takes touches again once the dialog is closed";
}

TEST(OverlayAlerts, WithoutAnOverlayLayerItIsUnsupportedAndShowsNothing) {
    MainQueue queue;
    auto log = std::make_shared<HeadlessLog>(nullptr);
    OverlayAlerts alerts(nullptr, queue, log);
    bool reported = false;
    EXPECT_FALSE(alerts.supported());
    // The callback is dropped rather than called with a dismissal, so a caller without an overlay
    // must check supported() and not wait for an answer.
    alerts.show("", "nowhere", {"Ok"}, [&](int) { reported = true; });
    alerts.closeAll();
    queue.drain();
    EXPECT_FALSE(reported);
    EXPECT_TRUE(log->contains("\"nowhere\" not shown"));
}

TEST(OverlayAlerts, WhileADialogIsOpenOnlyItsButtonsCanTakeTheKeyboardsFocus) {
    Rig rig;
    auto play = std::make_shared<Shape>();
    play->name = "play";
    play->graphics.beginFill(0xffffff);
    play->graphics.drawRect(200, 400, 240, 100);
    play->addEventListener(EventType::CLICK, [](Event&) {});
    rig.game->addChild(play);
    const auto names = [&rig] {
        std::vector<std::string> out;
        // The parent's name is put in front to tell a dialog's button from the game's:
        // "alert/button_0" against "game/play".
        for (const auto& c : Pressables::onStage(*rig.stage)) out.push_back(c->parent()->name + "/" + c->name);
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{"game/play"});
    rig.alerts.show("", "Are you sure you want to quit?", {"Yes", "No"}, [](int) {});
    // The game's button is still on the stage and visible, yet it leaves the list while the dialog
    // is up; otherwise the keyboard could press it behind the question. It returns right after
    // closeAll, with no drain needed.
    EXPECT_EQ(names(), (std::vector<std::string>{"alert/button_0", "alert/button_1"}));
    rig.alerts.closeAll();
    EXPECT_EQ(names(), std::vector<std::string>{"game/play"});
}

}  // namespace
}  // namespace zembra
