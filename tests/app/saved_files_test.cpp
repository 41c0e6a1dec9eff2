// The player's saved files as the game binary treats them, start to end: stores that parse but
// say nothing, a key given twice, two games on one data folder, files beside a linked store, and
// level files that are no files at all. Each case starts from a data folder that holds ten won
// levels in the store and in its last good copy.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "TextFiles.h"
#include "app/GameOnAPipe.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json lot(int won) {
    json records = json::array();
    for (int i = 0; i < 140; ++i)
        records.push_back({{"locked", i > won}, {"moves", 1}, {"best_moves", 3}, {"stars", i < won ? 3 : 0}});
    return records;
}

json store(int won) {
    return {{"previouslyViewed", true}, {"levelsCompleted", {{"starting", lot(won)}}}, {"askValetCount", 9},
            {"carNumberStatus", false}, {"userRated", false}, {"showHelp", false}, {"firstTimeUser", false},
            {"currentLevelNum", won + 1}, {"specialValet1PopUpShown", true}, {"specialValet2PopUpShown", false},
            {"valetUsedCount", 6}, {"versionNum", "1.4"}};
}

// The levels won in a store file: their indexes, from 0; {-1} when the file is no store.
std::vector<int> wonIn(const fs::path& file) {
    try {
        const json stored = json::parse(readText(file));
        std::vector<int> won;
        const json& records = stored.at("levelsCompleted").at("starting");
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].value("stars", 0) > 0) won.push_back(static_cast<int>(i));
        return won;
    } catch (const std::exception&) {
        return {-1};
    }
}

std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

class SavedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        writeText(dir / "Zembra.json", store(10).dump());
        writeText(dir / "Zembra.bak", store(10).dump());
        writeText(root / "start.zs", "frames 2\nexpect /shell/savedStateRead true\n");
    }
    // One headless start on the data folder; its exit code (124 when it did not end in time).
    int start(const std::string& extra = {}) const {
        const std::string cmd = "timeout 60 '" + std::string(ZEMBRA_EXE) + "' --headless --script '" +
                                (root / "start.zs").string() + "' --data-dir '" + dir.string() + "' " + extra + " > '" +
                                (root / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const { return readText(root / "out.txt"); }

    TempFolder temp{"zembra-saved"};
    fs::path root = temp.path();
    fs::path dir = root / "data";
};

TEST_F(SavedFilesTest, AStoreThatParsesButHoldsNoProgressNeverReplacesTheLastGoodCopy) {
    const std::string good = store(10).dump();
    struct Case { const char* what; std::string bytes; };
    const std::vector<Case> cases = {
        {"an empty object", "{}"},
        {"settings only", R"({"previouslyViewed": true, "askValetCount": 9, "versionNum": "1.4"})"},
        {"progress twice, the empty copy last",
         good.substr(0, good.size() - 1) + R"(, "levelsCompleted": {"starting": []}})"},
        {"a record's key twice", good.substr(0, good.find("\"stars\":3")) + "\"stars\":0,\"stars\":3" +
                                     good.substr(good.find("\"stars\":3") + 9)},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeText(dir / "Zembra.bak", good);
        writeText(dir / "Zembra.json", c.bytes);

        ASSERT_EQ(start(), 0) << c.what << "\n" << output();
        EXPECT_EQ(wonIn(dir / "Zembra.json"), upTo(10)) << c.what;
        EXPECT_EQ(wonIn(dir / "Zembra.bak"), upTo(10)) << c.what;
        const auto aside = filesStartingWith(dir, "Zembra.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(readText(aside[0]), c.bytes) << c.what << ": kept byte for byte";

        // A second start finds it all as the first left it.
        ASSERT_EQ(start(), 0) << c.what;
        EXPECT_EQ(wonIn(dir / "Zembra.bak"), upTo(10)) << c.what;
    }
}

TEST_F(SavedFilesTest, AStoreLinkedOutsideTheFolderLeavesEveryFileThereAlone) {
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    struct Case { const char* what; std::string target; };
    for (const Case& c : std::vector<Case>{{"a store", store(10).dump()}, {"no store at all", "my notes\n"}}) {
        fs::remove(dir / "Zembra.json");
        writeText(outside / "Zembra.json", c.target);
        writeText(outside / "Zembra.json.tmp", "not the game's");
        fs::create_symlink(outside / "Zembra.json", dir / "Zembra.json");

        ASSERT_EQ(start(), 0) << c.what << "\n" << output();
        EXPECT_EQ(readText(outside / "Zembra.json.tmp"), "not the game's") << c.what;
        for (const auto& e : fs::directory_iterator(outside))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << c.what << ": " << e.path();
        EXPECT_EQ(wonIn(outside / "Zembra.json").size(), c.target == "my notes\n" ? 1u : 10u) << c.what;
        if (c.target == "my notes\n") EXPECT_EQ(readText(outside / "Zembra.json"), c.target);
    }
    // A link to something that is not a regular file is never written through.
    fs::remove(dir / "Zembra.json");
    ASSERT_EQ(::mkfifo((outside / "pipe").c_str(), 0600), 0);
    fs::create_symlink(outside / "pipe", dir / "Zembra.json");
    ASSERT_EQ(start(), 0) << output();
    EXPECT_TRUE(fs::is_fifo(outside / "pipe"));
    EXPECT_EQ(wonIn(dir / "Zembra.json"), upTo(10)) << "opened from its last good copy";
}

TEST_F(SavedFilesTest, TwoGamesOnOneFolderNeverDropAWinEitherSaved) {
    const std::string dataDir = dir.string();
    auto game = [&](const char* level) {
        return std::make_unique<GameOnAPipe>(
            std::vector<std::string>{"--headless", "--script", "-", "--data-dir", dataDir, "--level", level});
    };
    auto winWithTheValet = [](GameOnAPipe& g) {
        for (const char* line : {"advance 100", "valet", "wait /shell/screens/levelWin true 30000"}) {
            g.send(line);
            ASSERT_EQ(g.answer(), "ok\n") << line;
        }
    };
    // The first game is running (and holds the folder) before the second starts.
    auto first = game("11");
    ASSERT_TRUE(first->started());
    // A level in play means its game has read the store (and holds the folder, for the first),
    // however long the level file takes to arrive on a busy machine.
    first->send("wait /LevelData/InGame true 30000");
    ASSERT_EQ(first->answer(), "ok\n");
    auto second = game("12");
    ASSERT_TRUE(second->started());
    second->send("wait /LevelData/InGame true 30000");
    ASSERT_EQ(second->answer(), "ok\n");   // both have read the ten wins

    winWithTheValet(*first);
    EXPECT_EQ(wonIn(dir / "Zembra.json"), upTo(11));
    winWithTheValet(*second);
    EXPECT_EQ(wonIn(dir / "Zembra.json"), upTo(11)) << "the second game saves nothing while the first holds the folder";
    second->send("log");
    EXPECT_NE(second->answer().find("saves nothing until the other one ends"), std::string::npos);

    std::string errors;
    EXPECT_EQ(first->finish(errors), 0) << errors;
    // The first has let go: the second's next save takes the folder over and keeps both wins.
    second->send("key c");
    ASSERT_EQ(second->answer(), "ok\n");
    std::vector<int> both = upTo(12);
    EXPECT_EQ(wonIn(dir / "Zembra.json"), both);
    second->send("key c");
    ASSERT_EQ(second->answer(), "ok\n");
    EXPECT_EQ(wonIn(dir / "Zembra.json"), both) << "the first game's win is in the second's memory too";
    EXPECT_EQ(second->finish(errors), 0) << errors;
}

TEST_F(SavedFilesTest, ALevelFileThatIsNoFileEndsTheStartWithALineAndNoCrash) {
    fs::create_directories(root / "fifo");
    ASSERT_EQ(::mkfifo((root / "fifo" / "levels.js").c_str(), 0600), 0);
    for (const std::string levels : {std::string("/proc/self/mem"), (root / "fifo" / "levels.js").string(),
                                     std::string("/dev/zero")}) {
        // The runner.
        writeText(root / "start.zs", "frames 2\nlog\n");
        EXPECT_EQ(start("--levels '" + levels + "'"), 0) << levels << "\n" << output();
        EXPECT_NE(output().find("cannot read packaged file " + levels), std::string::npos) << levels << "\n" << output();
        // The window game, asked to end after a moment: it must draw and end, not block or grow.
        fs::remove_all(root / "state");
        // The video drivers leak on their own; the leak check is for the game's code, run above.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "
                                "SDL_AUDIODRIVER=dummy XDG_STATE_HOME='" +
                                (root / "state").string() + "' timeout 60 '" + std::string(ZEMBRA_EXE) +
                                "' --data-dir '" + dir.string() + "' --levels '" + levels + "' --after 300 > '" +
                                (root / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << levels << ": status " << status << "\n" << output();
        EXPECT_NE(readText(root / "state" / "zembra" / "zembra.log").find("cannot read " + levels), std::string::npos)
            << levels << ": the log names the file";
        EXPECT_EQ(wonIn(dir / "Zembra.json"), upTo(10)) << levels << ": the store is untouched";
    }
}

}  // namespace
}  // namespace zembra
