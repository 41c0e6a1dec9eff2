// Where the desktop keeps its files under each combination of the XDG variables, HOME and
// --data-dir, and that the folders can be made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/desktop/DesktopDirs.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

// The tests hand DesktopDirs a plain record of variables and check the data and state paths it
// works out, then what it does with them on disk. Paths such as /x/share are only compared as
// text, while the tests that create folders stay inside a temporary one. Without a home, both
// paths lie under a per-user folder in the temporary directory, and securePrivateRoot has to
// accept that folder before createAll is called. That location follows the real TMPDIR of the
// process, so the last test changes the variable and puts it back.
TEST(DesktopDirs, FollowTheXdgRulesWithTheDataDirOverride) {
    struct Case { const char* name; DesktopDirs::Environment env; std::string overrideDir; std::string data, state; };
    // The record lists the XDG data folder, the XDG state folder and the home, in that order. Data
    // and state fall back separately: with /x/share, no state folder and the override /tmp/run1,
    // data is /tmp/run1 with no zembra appended, while state still comes from the home.
    const std::vector<Case> cases = {
        {"XDG set", {"/x/share", "/x/state", "/home/p"}, "", "/x/share/zembra", "/x/state/zembra"},
        {"XDG unset", {"", "", "/home/p"}, "", "/home/p/.local/share/zembra", "/home/p/.local/state/zembra"},
        {"relative XDG ignored", {"share", "state", "/home/p"}, "", "/home/p/.local/share/zembra", "/home/p/.local/state/zembra"},
        {"--data-dir wins for data only", {"/x/share", "", "/home/p"}, "/tmp/run1", "/tmp/run1", "/home/p/.local/state/zembra"},
        {"relative --data-dir kept as given", {"", "", "/home/p"}, "saves", "saves", "/home/p/.local/state/zembra"},
    };
    for (const auto& c : cases) {
        const DesktopDirs dirs = DesktopDirs::resolve(c.env, c.overrideDir);
        EXPECT_EQ(dirs.dataDir(), c.data) << c.name;
        EXPECT_EQ(dirs.stateDir(), c.state) << c.name;
    }
    // Without any home the files still get a per-user absolute place, never the working folder.
    const DesktopDirs homeless = DesktopDirs::resolve({"", "", ""});
    EXPECT_EQ(homeless.dataDir().front(), '/');
    // The user id in the name keeps two users of one temporary directory apart.
    EXPECT_NE(homeless.dataDir().find("zembra-home-" + std::to_string(::getuid())), std::string::npos);
    EXPECT_NE(homeless.dataDir(), homeless.stateDir());
}

TEST(DesktopDirs, MakeDirsCreatesNestedFoldersAndReportsWhatStandsInTheWay) {
    const TempFolder temp{"zembra-dirs"};
    const fs::path& root = temp.path();
    std::string error;
    EXPECT_TRUE(DesktopDirs::makeDirs((root / "a/b/c").string(), &error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    EXPECT_TRUE(DesktopDirs::makeDirs((root / "a/b/c").string(), &error)) << "an existing folder is fine";

    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(DesktopDirs::makeDirs((root / "file").string(), &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    // Emptied so that the check below proves this call wrote a message of its own, not the one
    // left by the call before.
    error.clear();
    EXPECT_FALSE(DesktopDirs::makeDirs((root / "file/sub").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DesktopDirs::makeDirs("", &error));

    const DesktopDirs dirs = DesktopDirs::resolve({(root / "share").string(), (root / "state").string(), "/nonexistent"});
    EXPECT_TRUE(dirs.createAll(&error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "share/zembra"));
    EXPECT_TRUE(fs::is_directory(root / "state/zembra"));
    // Only the data folder is blocked here and the state folder can be made, so one failure out of
    // two has to fail the whole call.
    const DesktopDirs blocked = DesktopDirs::resolve({(root / "file").string(), (root / "state").string(), ""});
    EXPECT_FALSE(blocked.createAll(&error));
}

TEST(DesktopDirs, WithoutAHomeOnlyAPrivateFolderOfThePlayersOwnIsUsed) {
    const TempFolder temp{"zembra-nohome"};
    const fs::path& root = temp.path();
    // Copied into a string because setenv may invalidate the pointer getenv returned. An unset
    // variable becomes the empty string, which the last line turns back into unset.
    const std::string oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", root.c_str(), 1);
    const fs::path shared = root / ("zembra-home-" + std::to_string(::getuid()));
    const fs::path elsewhere = root / "someone-elses";
    fs::create_directories(elsewhere);

    struct Case { const char* what; std::function<void()> plant; bool usable; };
    // Permissions are set after the folder is made because the umask would otherwise take bits
    // away from the mode.
    const std::vector<Case> cases = {
        {"not there yet", [] {}, true},
        {"open to every user", [&] { fs::create_directory(shared); fs::permissions(shared, fs::perms::all); }, false},
        {"a link to another folder", [&] { fs::create_directory_symlink(elsewhere, shared); }, false},
        {"a file", [&] { std::ofstream(shared) << "x"; }, false},
        {"made private before", [&] { fs::create_directory(shared); fs::permissions(shared, fs::perms::owner_all); }, true},
    };
    for (const Case& c : cases) {
        // For the planted link this removes the link itself and not the folder it points to, so
        // elsewhere lasts until its final check.
        fs::remove_all(shared);
        c.plant();
        // Not const: a refused folder makes securePrivateRoot empty the paths that lie under it.
        DesktopDirs dirs = DesktopDirs::resolve({"", "", ""});
        EXPECT_EQ(dirs.privateRoot(), shared.string()) << c.what;
        std::string error;
        EXPECT_EQ(dirs.securePrivateRoot(&error), c.usable) << c.what << ": " << error;
        if (c.usable) {
            EXPECT_TRUE(dirs.createAll(&error)) << c.what << ": " << error;
            // Exactly 0700 is required, also for the folder that was missing and had to be
            // created.
            EXPECT_EQ(fs::status(shared).permissions() & fs::perms::mask, fs::perms::owner_all) << c.what;
            EXPECT_TRUE(fs::is_directory(dirs.dataDir())) << c.what;
        } else {
            EXPECT_TRUE(dirs.dataDir().empty()) << c.what;
            EXPECT_TRUE(dirs.stateDir().empty()) << c.what;
            EXPECT_NE(error.find("plays without saving"), std::string::npos) << c.what << ": " << error;
        }
    }
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing was made through the link";
    // A --data-dir of the player's choice stays; only what is under the folder is given up.
    fs::remove_all(shared);
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all);
    DesktopDirs chosen = DesktopDirs::resolve({"", "", ""}, (root / "mine").string());
    // The error pointer may be left out.
    EXPECT_FALSE(chosen.securePrivateRoot());
    EXPECT_EQ(chosen.dataDir(), (root / "mine").string());
    EXPECT_TRUE(chosen.stateDir().empty());
    // With a home there is no such folder to check.
    EXPECT_TRUE(DesktopDirs::resolve({"", "", "/home/p"}).privateRoot().empty());

    if (oldTmp.empty()) ::unsetenv("TMPDIR"); else ::setenv("TMPDIR", oldTmp.c_str(), 1);
}

}  // namespace
}  // namespace zembra
