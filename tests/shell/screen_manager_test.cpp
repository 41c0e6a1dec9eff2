// The stack of panels on its own, without a game: the deferred release, which panel the back
// key reaches and what it does there, the dialogs, and what clearAll removes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "runtime/GameContext.h"
#include "runtime/GameSession.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"
#include "shell/ScreenManager.h"

namespace zembra {
namespace {

using Layer = ScreenManager::Layer;
using Panel = ScreenManager::Panel;

struct Panels : ::testing::Test {
    std::vector<std::string> removed;   // outlives the panels, whose end removes the rest
    GameSession session;
    HeadlessPlatform platform{session.clock(), session.queue()};
    GameContext context{*session.stage(), session.clock(), session.timers(), session.tweens(), platform.services(),
                        session.queue()};
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::shared_ptr<Container> gameLayer = std::make_shared<Container>();
    std::unique_ptr<ScreenManager> panels;
    std::vector<std::string> said;   // what the back rules did

    void SetUp() override {
        session.stage()->addChild(root);
        root->addChild(gameLayer);
        panels = std::make_unique<ScreenManager>(context, *root, *gameLayer);
    }
    static ScreenManager::Builder container() {
        return [] { return std::make_shared<Container>(); };
    }
    void declare(const std::string& name, int rank, BackRule back, bool cleared = true) {
        panels->registerPanel(name, {.build = container(), .backRank = rank, .back = std::move(back),
                                     .clearedWithAll = cleared});
    }
    BackRule say(const std::string& what) {
        return BackRule::goTo(what, [this, what] { said.push_back(what); });
    }
};

TEST_F(Panels, AClearedObjectLeavesTheTreeAtOnceAndIsLetGoAtTheNextFrame) {
    // The object clears its own slot from its own click, the case the delay is for.
    panels->registerScreen("popup", Layer::GAME, [this] {
        auto popup = std::make_shared<Container>();
        popup->addEventListener(EventType::CLICK, [this](Event&) { panels->clearScreen("popup"); });
        return popup;
    });
    std::weak_ptr<DisplayObject> weak = panels->showScreen("popup");
    ASSERT_FALSE(weak.expired());
    Event click(EventType::CLICK);
    weak.lock()->dispatchEvent(click);
    EXPECT_EQ(panels->screen("popup"), nullptr);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->parent(), nullptr);
    EXPECT_EQ(panels->retiredCount(), 1u);
    session.runFrames(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(panels->retiredCount(), 0u);

    // A manager gone before the frame leaves nothing for the frame to reach.
    panels->showScreen("popup");
    panels->clearScreen("popup");
    panels.reset();
    session.runFrames(1);
}

TEST_F(Panels, APanelOfTheGameLayerFadesInWhileTakingTouchesFromItsFirstFrame) {
    int clicks = 0;
    const auto button = [&clicks] {
        auto shape = std::make_shared<Shape>();
        shape->graphics.beginFill(0xFFFFFF);
        shape->graphics.drawRect(0, 0, 100, 100);
        shape->addEventListener(EventType::CLICK, [&clicks](Event&) { ++clicks; });
        return shape;
    };
    panels->registerScreen("popup", Layer::GAME, button);
    panels->registerScreen("backdrop", Layer::BACKDROP, button);
    const auto popup = panels->showScreen("popup");
    const auto backdrop = panels->showScreen("backdrop");
    EXPECT_DOUBLE_EQ(popup->alpha, 0);
    EXPECT_DOUBLE_EQ(backdrop->alpha, 1);   // the backdrop is under every change: it never fades
    session.stage()->pointerDown(50, 50);
    session.stage()->pointerUp(50, 50);
    EXPECT_EQ(clicks, 1);
    // A second show of a panel already up starts nothing again.
    session.advance(100);
    const double halfway = popup->alpha;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    panels->showScreen("popup");
    EXPECT_DOUBLE_EQ(popup->alpha, halfway);
    session.advance(150);
    EXPECT_DOUBLE_EQ(popup->alpha, 1);
    EXPECT_FALSE(panels->isFadingIn("popup"));
    EXPECT_FALSE(session.tweens().anyMoving());   // an idle game sleeps again

    // Cleared halfway, a fresh one leaves whole and nothing of its fade runs on.
    panels->clearScreen("popup");
    const auto fresh = panels->showScreen("popup");
    ASSERT_NE(fresh, popup);
    session.advance(50);
    ASSERT_TRUE(panels->isFadingIn("popup"));
    panels->clearScreen("popup");
    EXPECT_DOUBLE_EQ(fresh->alpha, 1);
    EXPECT_FALSE(session.tweens().anyMoving());
}

TEST_F(Panels, TheBackKeyReachesTheHeldPanelOfTheLowestRankAndActsOnlyWhileItIsInItsLayer) {
    declare("menu", 2, say("to intro"));
    declare("map", 3, say("to menu"));
    declare("help", 0, say("never"));
    declare("closer", 4, BackRule::close());
    panels->showScreen("help");
    EXPECT_EQ(panels->backKey(), "");   // only panels of rank 0 are held
    panels->showScreen("map");
    panels->showScreen("menu");
    EXPECT_EQ(panels->backPanel(), "menu");
    EXPECT_EQ(panels->backKey(), "menu");
    EXPECT_EQ(said, std::vector<std::string>{"to intro"});
    // Held but out of its layer: it keeps the key, and nothing happens.
    panels->screen("menu")->removeFromParent();
    EXPECT_EQ(panels->backKey(), "menu");
    EXPECT_EQ(said.size(), 1u);
    panels->clearScreen("menu");
    panels->clearScreen("map");
    panels->showScreen("closer");
    EXPECT_EQ(panels->backKey(), "closer");
    EXPECT_EQ(panels->screen("closer"), nullptr);

    // A panel another part owns takes the key as the others do.
    std::shared_ptr<DisplayObject> board;
    panels->registerPanel("board", {.backRank = 1, .back = say("pause"), .held = [&board] { return board; }});
    board = std::make_shared<Container>();
    panels->showScreen("map");
    // Held out of its layer, it keeps the key from the map above it (a board under the store).
    EXPECT_EQ(panels->backKey(), "board");
    EXPECT_EQ(said.back(), "to intro");
    gameLayer->addChild(board);
    EXPECT_EQ(panels->backKey(), "board");
    EXPECT_EQ(said.back(), "pause");
    EXPECT_EQ(panels->shownScreens(), std::vector<std::string>({"help", "map"}));
}

TEST_F(Panels, WhileADialogIsOpenTheBackKeyAnswersItNoAndOpensNoOther) {
    int yes = 0;
    int closed = 0;
    declare("intro", 1, BackRule::ask("Quit?", [&yes] { ++yes; }, [&closed] { ++closed; }));
    panels->showScreen("intro");
    EXPECT_EQ(panels->backKey(), "intro");
    ASSERT_EQ(platform.alerts().open().size(), 1u);
    EXPECT_EQ(platform.alerts().open()[0].message, "Quit?");
    EXPECT_EQ(platform.alerts().open()[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(panels->ask(BackRule::ask("Again?", {})));
    EXPECT_EQ(panels->backKey(), "dialog");
    EXPECT_TRUE(platform.alerts().open().empty());
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panels->isDialogOpen());

    panels->backKey();
    ASSERT_TRUE(platform.alerts().pressLabel("Yes"));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(panels->isDialogOpen());

    // Without the platform's dialogs the question is skipped and the key does nothing more.
    platform.alerts().setSupported(false);
    EXPECT_EQ(panels->backKey(), "intro");
    EXPECT_FALSE(panels->isDialogOpen());
    EXPECT_TRUE(platform.alerts().open().empty());
}

TEST_F(Panels, ClearAllRemovesTheMarkedPanelsInTheOrderFirstDeclaredAndRunsTheirAfterClear) {
    bool flag = true;
    for (const std::string name : {"b", "a", "kept", "c"}) {
        panels->registerPanel(name, {
            .build = [this, name] {
                auto object = std::make_shared<Container>();
                object->addEventListener(EventType::REMOVED_FROM_STAGE, [this, name](Event& e) {
                    if (e.target() == e.currentTarget()) removed.push_back(name);
                });
                return object;
            },
            .clearedWithAll = name != "kept",
            .afterClearAll = name == "c" ? std::function<void()>([&flag] { flag = false; }) : nullptr,
        });
    }
    // A builder replaced later keeps the panel's place and rules.
    panels->registerScreen("b", Layer::GAME, [this] {
        auto object = std::make_shared<Container>();
        object->addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
            if (e.target() == e.currentTarget()) removed.push_back("b2");
        });
        return object;
    });
    for (const char* name : {"c", "kept", "a", "b"}) panels->showScreen(name);
    panels->clearAll();
    EXPECT_EQ(removed, (std::vector<std::string>{"b2", "a", "c"}));
    EXPECT_FALSE(flag);
    EXPECT_EQ(panels->shownScreens(), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace zembra
