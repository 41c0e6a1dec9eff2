/*
 * Checks the art that ArtLibrary builds by class name: the frames and named parts the board relies
 * on, the errors for bad names, and the layout of two finished pieces. The library is reached
 * through static calls, so a builder registered in one test stays registered for the tests that
 * run after it in the same process. The layout tests put the art on a real stage or change its
 * frame first, then measure the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "board/CarColors.h"
#include "board/GridCar.h"
#include "board/GridTarget.h"
#include "art/screens/ScreenDrawing.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

TEST(ArtLibrary, BoardAssetsCarryTheNamedPartsTheBoardUses) {
    // One row per class: its exact frame count and the child parts that must be found as clips.
    struct Case { const char* className; int frames; std::vector<std::string> parts; };
    for (const Case& c : {Case{"GridCar", 6, {"clip"}}, Case{"GridTarget", 6, {"numClip", "glowClip"}},
                          Case{"GridObstacle", 4, {"car"}}, Case{"GridSquare", 1, {}}, Case{"GridBG", 1, {}}}) {
        std::shared_ptr<Clip> clip = ArtLibrary::create(c.className);
        // Fatal on purpose: the lines below dereference the clip.
        ASSERT_NE(clip, nullptr) << c.className;
        EXPECT_EQ(clip->totalFrames(), c.frames) << c.className;
        for (const std::string& part : c.parts) EXPECT_NO_THROW(clip->as<Clip>(part)) << c.className << " lacks " << part;
        EXPECT_FALSE(clip->getBounds(clip.get()).isEmpty()) << c.className << " draws nothing";
    }
    // The crash box is the board's own.
    EXPECT_NO_THROW(GridCar::create()->as<Clip>("hitCar"));
    // The board names the frames by colour, in car-number order.
    for (int n = 1; n <= 6; ++n) {
        // Car numbers start at 1 and the colour table at 0, so n = 1 reads ALL[0], and that colour
        // must label frame 1 of both the car and its spot.
        const std::string colour(CarColors::ALL[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(GridCar::create()->frameOfLabel(colour), n) << colour;
        EXPECT_EQ(GridTarget::create()->frameOfLabel(colour), n) << colour;
    }
}

TEST(ArtLibrary, AnUnknownClassThrowsListingTheKnownOnes) {
    try {
        ArtLibrary::create("GridCarr");
        // Reached only if create() returns. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"GridCarr\""), std::string::npos) << what;
        for (const char* known : {"GridBG", "GridCar", "GridObstacle", "GridSquare", "GridTarget"}) {
            EXPECT_NE(what.find(known), std::string::npos) << what;
        }
    }
    // Dressing an existing clip looks the name up under the same rule as create().
    Clip clip;
    EXPECT_THROW(ArtLibrary::dress("Nope", clip), std::out_of_range);
}

TEST(ArtLibrary, RegisteredBuildersMakeFreshClipsEachTime) {
    int built = 0;
    // The builder holds a reference to the local counter, so it must not run once this test has
    // ended; registering the name again below replaces it.
    ArtLibrary::registerAsset("TestBadge", [&built](Clip& clip) {
        ++built;
        clip.setTotalFrames(2);
        auto part = std::make_shared<Clip>();
        part->name = "part";
        clip.addChild(part);
    });
    EXPECT_TRUE(ArtLibrary::has("TestBadge"));
    auto a = ArtLibrary::create("TestBadge");
    auto b = ArtLibrary::create("TestBadge");
    EXPECT_NE(a, b);
    // The parts must differ as well as the clips, or moving a part in one badge would move it in
    // the other.
    EXPECT_NE(a->child("part"), b->child("part"));
    EXPECT_EQ(a->totalFrames(), 2);
    // Two creates, two builds: registering and has() run no builder.
    EXPECT_EQ(built, 2);
    // A second registration under the same name wins: 5 frames now, not 2.
    ArtLibrary::registerAsset("TestBadge", [](Clip& clip) { clip.setTotalFrames(5); });
    EXPECT_EQ(ArtLibrary::create("TestBadge")->totalFrames(), 5);
    EXPECT_THROW(ArtLibrary::registerAsset("", [](Clip&) {}), std::invalid_argument);
    EXPECT_THROW(ArtLibrary::registerAsset("Empty", nullptr), std::invalid_argument);
}

TEST(ArtLibrary, APushBadgesCountFitsInsideItsDisc) {
    Stage stage;
    auto backdrop = ArtLibrary::create("GameBG");
    stage.addChild(backdrop);
    auto badge = backdrop->as<Clip>("moreGamesBtn/pnsView");
    auto number = badge->as<TextField>("badgeId");
    // The width to fit into is the disc's diameter, twice its radius.
    const double room = 2 * ScreenDrawing::BADGE_RADIUS;
    for (const char* count : {"3", "42", "1234", "999999"}) {
        // The text changes while the badge is on "hide", so every count goes through the same step
        // into "show".
        badge->gotoAndStop("hide");
        number->text = count;
        badge->gotoAndStop("show");
        const std::vector<TextLine> lines = number->layoutLines();
        // A count wrapped onto a second line would be narrow enough and still wrong; front() also
        // needs a line to exist.
        ASSERT_EQ(lines.size(), 1u) << count;
        const TextLine& line = lines.front();
        EXPECT_LE(line.width, room * 0.8) << count;
        // Centred on the disc both ways.
        EXPECT_NEAR(number->x + line.x + line.width / 2, 0, 1) << count;
        EXPECT_NEAR(number->y + line.y + line.height / 2, 0, 1) << count;
        // The text has to fit by itself; the badge's own scale must be the same for every count.
        EXPECT_DOUBLE_EQ(badge->scaleX, 0.8) << count;
    }
}

// Without the rate offer the icon row closes up under the main menu button and the panel still
// holds every button; with it, the row sits below the offer.
TEST(ArtLibrary, TheLevelCompletePanelClosesUpWhenTheRateOfferIsHidden) {
    Stage stage;
    auto popup = ArtLibrary::create("LevelWinPopUp");
    double rowWithOffer = 0;
    // The order matters: the pass with the offer stores the row height that the second pass
    // compares with.
    for (bool offer : {true, false}) {
        // Each showing of the popup decides the offer, as its set-up does.
        popup->child("mc_rate")->visible = offer;
        // The same popup is added, ticked once and removed in each pass, so the second pass is a
        // new showing. The bounds are taken in the popup's own space and do not need the stage.
        stage.addChild(popup);
        stage.tick();
        stage.removeChild(popup);
        const Rect panel = popup->child("bg/panel")->getBounds(popup.get());
        const Rect icons = popup->child("achievementButton")->getBounds(popup.get());
        const Rect menu = popup->child("mainMenu")->getBounds(popup.get());
        const Rect rate = popup->child("mc_rate")->getBounds(popup.get());
        EXPECT_GT(icons.y, menu.y + menu.height) << "offer " << offer;
        EXPECT_GT(panel.y + panel.height, icons.y + icons.height) << "offer " << offer;
        if (offer) {
            EXPECT_GT(icons.y, rate.y + rate.height);
            rowWithOffer = icons.y;
        } else {
            // With the row at 500 beside the offer, it would have to be above 400 without it.
            EXPECT_LT(icons.y, rowWithOffer - 100) << "the empty band is gone";
        }
    }
}

}  // namespace
}  // namespace zembra
