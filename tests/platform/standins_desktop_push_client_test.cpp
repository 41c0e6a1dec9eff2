// Push on the desktop: registering never gives a token, only a log line; a launch fed in from
// the command line reaches the application's invoke notification at the next drain, its
// argument decoded when it is JSON and passed as text when not; a message's data arrives the
// same way, null when it is not JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/standins/DesktopPushClient.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessLog.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

using nlohmann::json;

struct Rig {
    MainQueue queue;
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    std::shared_ptr<HeadlessApplication> app = std::make_shared<HeadlessApplication>(nullptr);
    DesktopPushClient push{queue, log, app};
};

TEST(DesktopPushClient, RegisteringGivesNoTokenOnlyALogLine) {
    Rig rig;
    int tokens = 0;
    rig.push.onToken.add([&tokens](const std::string&) { ++tokens; });
    rig.push.registerDevice("123456789012");
    rig.queue.drain();
    EXPECT_EQ(tokens, 0);
    EXPECT_TRUE(rig.log->contains("registration for sender 123456789012 gives no token"));
}

TEST(DesktopPushClient, ALaunchReachesTheInvokeNotificationLaterWithItsArgument) {
    struct Case { std::string argument; json want; };
    for (const Case& c : {Case{R"({"badge":3,"open_url":"https://example.com/"})",
                               json{{"badge", 3}, {"open_url", "https://example.com/"}}},
                          Case{"not json {", json("not json {")}}) {
        Rig rig;
        std::vector<std::pair<std::string, json>> heard;
        rig.app->onInvoke.add(
            [&heard](const std::string& reason, const json& args) { heard.emplace_back(reason, args); });
        rig.push.deliverLaunch("openUrl", c.argument);
        EXPECT_TRUE(heard.empty()) << c.argument << ": delivered inside the call";
        rig.queue.drain();
        ASSERT_EQ(heard.size(), 1u) << c.argument;
        EXPECT_EQ(heard[0].first, "openUrl");
        EXPECT_EQ(heard[0].second, json::array({c.want})) << c.argument;
    }
}

TEST(DesktopPushClient, AMessageArrivesDecodedOrAsNull) {
    struct Case { std::string text; json want; };
    // A message nested past the reading limit is refused while it is read, as broken text is.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const Case& c : {Case{R"({"badge":0})", json{{"badge", 0}}}, Case{"{broken", json()}, Case{deep, json()}}) {
        Rig rig;
        std::vector<json> heard;
        rig.push.onMessage.add([&heard](const json& data) { heard.push_back(data); });
        rig.push.deliverMessage(c.text);
        rig.queue.drain();
        EXPECT_EQ(heard, std::vector<json>{c.want}) << c.text;
    }
}

TEST(DesktopPushClient, WithoutAnApplicationALaunchIsOnlyLogged) {
    MainQueue queue;
    auto log = std::make_shared<HeadlessLog>(nullptr);
    DesktopPushClient push(queue, log);
    push.deliverLaunch("openUrl", "{}");
    queue.drain();
    EXPECT_TRUE(log->contains("no application to deliver the launch \"openUrl\" to"));
}

}  // namespace
}  // namespace zembra
