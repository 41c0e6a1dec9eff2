// What open() reports for an address that is allowed or refused.
#include <gtest/gtest.h>

#include "RecordingLog.h"

#include <string>
#include <vector>

#include "platform/desktop/DesktopUrlOpener.h"

namespace zembra {
namespace {

// Which addresses are allowed is one table for every platform: tests/platform/url_check_test.cpp.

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

    systemOpens = false;
    EXPECT_FALSE(opener.open("market://details?id=com.zembra.game"));
    EXPECT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/more-games", "market://details?id=com.zembra.game"}));

    DesktopUrlOpener logOnly(log);
    EXPECT_FALSE(logOnly.open("https://example.com/"));
    EXPECT_EQ(log->lines.size(), 3u);
}

}  // namespace
}  // namespace zembra
