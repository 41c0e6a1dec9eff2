// The desktop notification presenter: notify-send is found on the search path and started
// without a shell, its options ended by "--", so no title or message can become a command or
// an option; without the program it says so once and shows nothing.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/desktop/standins/DesktopNotifier.h"
#include "platform/headless/HeadlessLog.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

// notify-send stand-in: writes each argument it got on a line of its own.
class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = bin / "args.txt";
        const fs::path script = bin / DesktopNotifier::PROGRAM;
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                              << "'\n";
        ::chmod(script.c_str(), 0755);
    }
    std::string readOut() const {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempFolder temp{"zembra-notify"};
    fs::path bin = temp.path();
    fs::path out;
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
};

TEST_F(DesktopNotifierTest, TitleAndMessageArriveAsPlainArgumentsNeverAsCommandsOrOptions) {
    DesktopNotifier notifier(log, "/nonexistent::" + bin.string());
    const std::string title = "--help";
    const std::string message = "$(touch pwned); `touch pwned` && rm -rf \"$HOME\" 'quoted'";
    ASSERT_TRUE(notifier.notify(title, message));
    notifier.waitAll();
    EXPECT_EQ(notifier.running(), 0u);
    EXPECT_EQ(readOut(), "--app-name=Zembra\n--\n" + title + "\n" + message + "\n");
    EXPECT_FALSE(fs::exists(bin / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopNotifierTest, WithoutTheProgramOnThePathItSaysSoOnceAndShowsNothing) {
    DesktopNotifier notifier(log, "/nonexistent:" + (bin / "args.txt").string());
    EXPECT_FALSE(notifier.notify("a", "b"));
    EXPECT_FALSE(notifier.notify("a", "b"));
    std::size_t said = 0;
    for (const auto& line : log->lines()) said += line.find("notify-send is not installed") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(DesktopNotifier::findProgram(DesktopNotifier::PROGRAM, ":"), "") << "an empty entry is not the cwd";
}

}  // namespace
}  // namespace zembra
