/*
 * Scripts answers by URL prefix and checks what a GET or a picture download hands to its callback.
 * respond() fills the table first, a request is then matched against it, and the answer has
 * arrived once the queue has been drained. Picture downloads use the same table, with the body
 * text deciding the size of the picture. Both tests walk a list of URLs against a single platform.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace zembra {
namespace {

TEST(HeadlessHttp, TheLongestMatchingPrefixAnswersAndAnUnmatchedUrlGetsAnErrorAnswer) {
    Clock clock;
    MainQueue queue;
    HeadlessPlatform platform(clock, queue);
    auto& http = platform.http();
    http.respond("http://maker/", 200, "home");
    http.respond("http://maker/games/", 200, "games");
    http.respond("http://maker/games/init", 200, "old");
    http.respond("http://maker/games/init", 503, "busy");   // the same prefix again replaces it
    http.respond("http://push/", 0, "");                   // no answer at all

    struct Case { const char* url; bool ok; int status; const char* body; bool hasError; };
    for (const Case& c : {Case{"http://maker/games/init?game_id=zembra", false, 503, "busy", true},
                          Case{"http://maker/games/other", true, 200, "games", false},
                          Case{"http://maker/", true, 200, "home", false},
                          Case{"http://maker", false, 0, "", true},
                          Case{"http://push/android_devices/add?&registration_id=T", false, 0, "", true},
                          Case{"https://maker/games/", false, 0, "", true}}) {
        // Starts empty for each URL, so that a callback that did not run can't pass for an answer
        // with default values.
        std::optional<HttpResponse> got;
        http.get(c.url, [&got](const HttpResponse& r) { got = r; });
        queue.drain();
        ASSERT_TRUE(got.has_value()) << c.url;
        EXPECT_EQ(got->ok, c.ok) << c.url;
        EXPECT_EQ(got->status, c.status) << c.url;
        EXPECT_EQ(got->body, c.body) << c.url;
        EXPECT_EQ(!got->error.empty(), c.hasError) << c.url << ": " << got->error;
    }
    // The recorder keeps the whole URL with its query, not the prefix that matched.
    EXPECT_EQ(platform.recorder().linesOf("http").front(), "http.get \"http://maker/games/init?game_id=zembra\"");
}

TEST(HeadlessHttp, PictureDownloadsTakeTheirSizeFromTheBodyAndFailWithTheAnswer) {
    Clock clock;
    MainQueue queue;
    HeadlessPlatform platform(clock, queue);
    // A body of the form width x height sets the picture's size. Other text, and a size as large
    // as 99999x99999, gives a 1 x 1 picture instead of a failure.
    platform.http().respond("http://img/sticker", 200, "300x120");
    platform.http().respond("http://img/plain", 200, "\x89PNG...");
    platform.http().respond("http://img/huge", 200, "99999x99999");
    platform.http().respond("http://img/gone", 404, "not found");

    struct Case { const char* url; int width; int height; };   // 0 x 0: no picture
    for (const Case& c : {Case{"http://img/sticker", 300, 120}, Case{"http://img/plain", 1, 1},
                          Case{"http://img/huge", 1, 1}, Case{"http://img/gone", 0, 0}, Case{"http://none/", 0, 0}}) {
        // Kept apart from the image, because a null image is a proper result here and would not
        // show whether the callback ran.
        bool called = false;
        std::shared_ptr<const Image> image;
        std::string error;
        platform.http().downloadImage(c.url, [&](std::shared_ptr<const Image> i, const std::string& e) {
            called = true;
            image = std::move(i);
            error = e;
        });
        queue.drain();
        ASSERT_TRUE(called) << c.url;
        if (c.width == 0) {
            EXPECT_EQ(image, nullptr) << c.url;
            EXPECT_FALSE(error.empty()) << c.url;
        } else {
            // Asserted, not expected, because the lines below dereference the pointer.
            ASSERT_NE(image, nullptr) << c.url << ": " << error;
            EXPECT_TRUE(image->valid()) << c.url;
            EXPECT_EQ(image->width, c.width) << c.url;
            EXPECT_EQ(image->height, c.height) << c.url;
        }
    }
}

}  // namespace
}  // namespace zembra
