// Which addresses may leave the game, and what open() reports for each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/DesktopUrlOpener.h"

namespace zembra {
namespace {

// Runs the URL filter as a plain yes-or-no function over a table of addresses, then drives whole
// opener objects whose handler and log are both captured. The handler lambda takes the place of
// the operating system, so a test sees exactly what would be handed on and can make the system
// fail at will. One log serves both openers in the second test, so its line count grows from step
// to step and the checks there depend on their order.
class RecordingLog : public Log {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST(DesktopUrlOpener, AllowsOnlyWebAndStoreAddresses) {
    struct Case { std::string url; bool allowed; };
    // The explicit length 21 on the std::string entry keeps the NUL byte and the x after it.
    // Without it the string would end at the NUL, leaving only the 19 characters of a well-formed
    // address.
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"https://example.com/share?u=1&t=Zembra#top", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"Http://example.com:8080/x", true},
        {"market://details?id=com.zembra.game", true},
        {"MARKET:details", true},
        {"https://example.com/caf\xc3\xa9", true},
        {"https://user@example.com/", true},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ftp://example.com/", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"httpx://example.com", false},
        {"http:", false},
        {"https:", false},
        {"market:", false},
        {"http:example.com", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://user@/", false},
        {"http://:80/", false},
        {"://example.com", false},
        {"example.com", false},
        {"http://exa mple.com", false},
        {" http://example.com", false},
        {"http://example.com/\n", false},
        {"http://example.com/\r\nX-Injected: 1", false},
        {"http://example.com/\tx", false},
        {"http://example.com/\x7f", false},
        {std::string("http://example.com/\0x", 21), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopUrlOpener::isAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}

TEST(DesktopUrlOpener, OpensThroughTheHandlerAndLogsEveryRefusal) {
    auto log = std::make_shared<RecordingLog>();
    std::vector<std::string> handed;
    bool systemOpens = true;
    DesktopUrlOpener opener(log, [&](const std::string& url) {
        handed.push_back(url);
        return systemOpens;
    });

    EXPECT_TRUE(opener.open("https://example.com/more-games"));
    EXPECT_TRUE(log->lines.empty());

    EXPECT_FALSE(opener.open("javascript:alert(1)\nforged log line"));
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].find('\n'), std::string::npos) << "a refused URL cannot add log lines";

    // The address is allowed, so it still reaches the handler and appears in handed, but the
    // handler's false becomes open()'s result and costs the second log line.
    systemOpens = false;
    EXPECT_FALSE(opener.open("market://details?id=com.zembra.game"));
    EXPECT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/more-games", "market://details?id=com.zembra.game"}));

    // With no handler given, even an allowed address returns false and adds the third line.
    DesktopUrlOpener logOnly(log);
    EXPECT_FALSE(logOnly.open("https://example.com/"));
    EXPECT_EQ(log->lines.size(), 3u);
}

}  // namespace
}  // namespace zembra
