// The keyboard's focus as a player meets it in a level: no ring until a focus key, then a ring
// around the focused control that follows the focus; Enter presses as a tap does (the same sound,
// the same pause); a pointer press hides the ring and leaves the focus where it was.
#include <gtest/gtest.h>

#include "Levels.h"
#include "app/testing/TestGame.h"
#include "board/LevelData.h"
#include "screens/HUD.h"

namespace zembra {
namespace {

bool surrounds(const Rect& outer, const Rect& inner) {
    return outer.left() < inner.left() && outer.top() < inner.top() && outer.right() > inner.right() &&
           outer.bottom() > inner.bottom();
}

TEST(KeyboardFocus, TheRingShowsFromTheFirstKeyFollowsTheFocusAndHidesAtAPointerPress) {
    TestGame game{levelFile({fixtures::oneCar(3)})};
    const auto ring = [&game] { return game.stage.getChildByName("focusRing"); };
    EXPECT_TRUE(!ring() || !ring()->visible) << "no ring for a player who has pressed no key";

    // The board has the keys first; Tab moves on to the pause button.
    game.root.navKey(NavKey::Tab);
    const auto hud = game.shell->hud();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(ring() && ring()->visible);
    EXPECT_TRUE(surrounds(ring()->getBounds(nullptr), hud->pauseBtn().getBounds(nullptr)));

    ASSERT_TRUE(game.root.navKey(NavKey::Enter));
    EXPECT_TRUE(game.run.levelData.pauseGameStatus);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::PAUSE_MENU_SLOT));
    EXPECT_EQ(game.calls("sound.playEffect \"buttonTap\""), 1u) << "one tap's sound, as a click makes";
    game.frames(1);
    const auto menu = std::dynamic_pointer_cast<Container>(game.shell->screen(QVR_Stage::PAUSE_MENU_SLOT));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(ring()->visible);
    EXPECT_TRUE(surrounds(ring()->getBounds(nullptr), menu->child("resumeBtn")->getBounds(nullptr)))
        << "the ring moved on to the pause menu's resume";

    game.stage.pointerDown(4, 4);
    game.stage.pointerUp(4, 4);
    game.frames(1);
    EXPECT_FALSE(ring()->visible);
    EXPECT_EQ(game.root.state()["focus"], "root/gameClip/pauseMenu/resumeBtn");
}

}  // namespace
}  // namespace zembra
