// The sign-in toggle on a small fake of the one host it takes: no shell, no game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/EventType.h"
#include "screens/SignInHost.h"
#include "screens/SignInToggle.h"

namespace zembra {
namespace {

// Signs in and out as the player asks, answering through signInChanged as the services do.
struct FakeSignIn : SignInHost {
    bool signedIn = false;
    bool online = true;
    std::vector<std::string> calls;
    Signal<bool> changed;

    void sendOfflineAchievements() override { calls.push_back("send"); }
    void unlockOfflineAchievements(int index) override { calls.push_back("unlock " + std::to_string(index)); }
    void reportAchievement(const std::string& id) override { calls.push_back("report " + id); }
    void showAchievements() override { calls.push_back("view"); }
    bool isSignedIn() const override { return signedIn; }
    void signInToggle(const std::string& source) override {
        calls.push_back("toggle " + source);
        signedIn = !signedIn;
        changed.dispatch(signedIn);
    }
    void signOutIfOffline() override {
        if (!online && signedIn) {
            signedIn = false;
            changed.dispatch(false);
        }
    }
    Signal<bool>& signInChanged() override { return changed; }
};

void touch(Clip& clip) {
    Event click(EventType::CLICK);
    clip.dispatchEvent(click);
}

TEST(SignInToggleOnAFakeHost, ItsFrameFollowsTheAnswersWhileWiredAndNothingAfterRelease) {
    FakeSignIn host;
    host.signedIn = true;
    host.online = false;
    auto loginMc = std::make_shared<Clip>(2);
    SignInToggle toggle(host, loginMc, "Intro");
    toggle.setUp();
    EXPECT_EQ(loginMc->currentFrame(), SignInToggle::FRAME_SIGNED_OUT) << "signed in but offline: signed out";

    toggle.wire();
    toggle.wire();   // wiring twice listens once
    touch(*loginMc);
    EXPECT_EQ(host.calls, std::vector<std::string>{"toggle Intro"});
    EXPECT_EQ(loginMc->currentFrame(), SignInToggle::FRAME_SIGNED_IN);
    host.signedIn = false;
    host.changed.dispatch(false);   // signed out from the services' own screens
    EXPECT_EQ(loginMc->currentFrame(), SignInToggle::FRAME_SIGNED_OUT);

    toggle.release();
    touch(*loginMc);
    host.signedIn = true;
    host.changed.dispatch(true);
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(loginMc->currentFrame(), SignInToggle::FRAME_SIGNED_OUT);
}

}  // namespace
}  // namespace zembra
