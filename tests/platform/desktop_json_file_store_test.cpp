// The desktop store files: values keep their types across a restart, bad files are kept aside
// and never overwritten, failed writes keep both the memory and the old file, and a process
// killed in the middle of a flush never leaves an unreadable or half-written store.
#include <gtest/gtest.h>

#include "TextFiles.h"
#include "RecordingLog.h"
#include "TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/JsonFileStore.h"
#include "platform/desktop/JsonFileStores.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// These tests drive a store that holds JSON values in memory by key and keeps them in one file.
// Opening reads the file, or moves an unreadable one aside and starts from a backup or empty; set
// and remove change memory, and flush brings the file up to date. Results are mostly checked by
// opening a second store on the same folder, which sees just what reached the disk. The fixture
// shares one folder and one recording log between the stores of a test, so tests clear the log
// before they look for a particular message. Crashes and blocking opens are tried in a forked
// child, so that the test itself survives them.
class JsonFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is only named here, not created: the first flush has to make it, and tests
        // that plant files create it themselves.
        dir = root / "data";
        log = std::make_shared<RecordingLog>();
    }
    // Each call gives a new object that reads the disk again, even while an earlier store on the
    // same name is still alive.
    std::shared_ptr<JsonFileStore> open(const std::string& name) { return JsonFileStore::openFile(dir, name, log); }

    TempFolder temp{"zembra-store"};
    fs::path root = temp.path();
    fs::path dir;
    std::shared_ptr<RecordingLog> log;
};

TEST_F(JsonFileStoreTest, EveryValueTypeSurvivesAReopenWithItsType) {
    struct Case { const char* key; json value; };
    const std::vector<Case> cases = {
        {"true", true},
        {"false", false},
        {"int", 15},
        {"zero", 0},
        {"negative", -3},
        {"int64", std::numeric_limits<std::int64_t>::max()},
        {"uint64 beyond int64", std::numeric_limits<std::uint64_t>::max()},
        {"double whole", 2.0},
        {"double tenth", 0.1},
        {"double tiny", 5e-324},
        {"double huge", 1.7976931348623157e308},
        {"negative zero", -0.0},
        {"string", "1.4"},
        {"empty string", ""},
        {"unicode", "Zébra 🚗 日本語 \u00e9\u0301"},
        {"escapes", "quote\" backslash\\ newline\n tab\t bell\x07"},
        {"embedded NUL", std::string("a\0b", 3)},
        {"null", nullptr},
        {"empty list", json::array()},
        {"empty object", json::object()},
        {"mixed list", json::array({1, 1.5, "x", true, nullptr, json::array({2})})},
        {"levelsCompleted", json{{"starting", json::array({json{{"locked", false}, {"moves", 1}, {"best_moves", 1}, {"stars", 0}},
                                                           json{{"locked", true}, {"moves", 7}, {"best_moves", 4}, {"stars", 2.5}}})}}},
        {"unicode key ключ", 1},
    };
    {
        auto store = open("Zembra");
        for (const auto& c : cases) store->set(c.key, c.value);
        ASSERT_TRUE(store->flush());
    }
    auto reopened = open("Zembra");
    EXPECT_EQ(reopened->keys().size(), cases.size());
    for (const auto& c : cases) {
        ASSERT_TRUE(reopened->has(c.key)) << c.key;
        // Equality alone is too weak here, since nlohmann::json compares numbers across types: a
        // 2.0 that came back as the integer 2 would still be equal.
        const json got = reopened->get(c.key);
        EXPECT_EQ(got, c.value) << c.key << ": got " << got.dump();
        // The parser reads non-negative integers as unsigned, while the int 15 was set as signed.
        // The store therefore has to return 15 as signed and still leave the largest uint64, which
        // fits no int64, unsigned.
        EXPECT_EQ(got.type(), c.value.type()) << c.key << ": got " << got.type_name();
        if (c.value.is_number_float()) {
            // Negative zero equals zero, so only the sign bit shows whether it survived.
            EXPECT_EQ(std::signbit(got.get<double>()), std::signbit(c.value.get<double>())) << c.key;
        }
    }
    // Integers stay integers and doubles stay doubles, also inside nested records.
    EXPECT_TRUE(reopened->get("levelsCompleted")["starting"][0]["moves"].is_number_integer());
    EXPECT_TRUE(reopened->get("levelsCompleted")["starting"][1]["stars"].is_number_float());
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

TEST_F(JsonFileStoreTest, ChangesReachTheFileOnlyOnFlushAndRemoveForgetsAKey) {
    auto store = open("gcmSO");
    EXPECT_FALSE(store->has("badgeNumber"));
    // A missing key reads as null and does not throw; has() tells it apart from a stored null.
    EXPECT_TRUE(store->get("badgeNumber").is_null());
    store->set("badgeNumber", "3");
    store->set("other", 1);
    ASSERT_TRUE(store->flush());
    store->set("badgeNumber", "4");
    store->remove("other");
    EXPECT_FALSE(store->has("other"));
    EXPECT_EQ(store->keys(), std::vector<std::string>{"badgeNumber"});

    // Opened while the first store still holds unsaved changes, so it must see the file's "3" and
    // the key that was removed in memory only.
    auto unflushed = open("gcmSO");
    EXPECT_EQ(unflushed->get("badgeNumber"), "3");
    EXPECT_TRUE(unflushed->has("other"));

    ASSERT_TRUE(store->flush());
    auto flushed = open("gcmSO");
    EXPECT_EQ(flushed->get("badgeNumber"), "4");
    EXPECT_FALSE(flushed->has("other"));
}

TEST_F(JsonFileStoreTest, AnUnchangedFlushLeavesTheFileAloneUnlessSomeoneTouchedIt) {
    const fs::path file = dir / "Zembra.json";
    // Tells whether a flush wrote: a store that replaces its file through a temporary one gives it
    // a new inode, which must differ because both files exist at the same moment. A missing file
    // counts as 0.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    {
        auto store = open("Zembra");
        store->set("currentLevelNum", 4);
        ASSERT_TRUE(store->flush());
    }
    auto store = open("Zembra");   // reopened: what it read is what it would write
    const ino_t written = inode();
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(inode(), written) << "the same text was written again";

    store->set("currentLevelNum", 5);
    ASSERT_TRUE(store->flush());
    EXPECT_NE(inode(), written) << "a change must reach the disk";
    EXPECT_EQ(json::parse(readText(file))["currentLevelNum"], 5);

    // Deleted or rewritten behind the game's back: the next flush puts the values back.
    fs::remove(file);
    // Nothing was set since the last flush, so remembering whether memory changed is not enough:
    // the flush has to look at the file as well.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(json::parse(readText(file))["currentLevelNum"], 5);
    writeText(file, R"({"currentLevelNum":1})");
    // Memory wins over an outside edit: the file said 1 and goes back to 5.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(json::parse(readText(file))["currentLevelNum"], 5);
}

TEST_F(JsonFileStoreTest, StoresHandsOutOneObjectPerNameAndOneFilePerStore) {
    JsonFileStores stores(dir.string(), log);
    auto a = stores.open("Zembra");
    // Two objects for one name would each flush their own values over the other's.
    EXPECT_EQ(a, stores.open("Zembra"));
    auto b = stores.open("WatchAVideoSO");
    EXPECT_NE(a, b);
    EXPECT_FALSE(fs::exists(dir)) << "the folder is made by the first flush";
    a->set("k", "zembra");
    b->set("k", "video");
    ASSERT_TRUE(a->flush());
    ASSERT_TRUE(b->flush());
    EXPECT_EQ(json::parse(readText(dir / "Zembra.json")), (json{{"k", "zembra"}}));
    EXPECT_EQ(json::parse(readText(dir / "WatchAVideoSO.json")), (json{{"k", "video"}}));
}

TEST_F(JsonFileStoreTest, BadFilesAreKeptAsideAndTheStoreOpensEmpty) {
    struct Case { const char* what; std::string bytes; };
    // Valid JSON is not enough, because a store has to be an object, which rules out the array and
    // the string. In the last case the first object would parse by itself, so the text after it
    // has to count as an error.
    const std::vector<Case> cases = {
        {"garbage", "this is not json at all"},
        {"a JSON array", "[1, 2, 3]"},
        {"a JSON string", "\"Zembra\""},
        {"an empty file", ""},
        {"a truncated object", "{\"askValetCount\": 15, \"levelsCompleted\": {\"starting\": [{\"locked\": fal"},
        {"binary zeros", std::string(16, '\0')},
        {"two objects", "{\"a\":1}{\"b\":2}"},
    };
    fs::create_directories(dir);
    for (const auto& c : cases) {
        // Starts each case with no file left aside, so that the count of one below belongs to this
        // case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeText(dir / "Zembra.json", c.bytes);
        log->lines.clear();

        auto store = open("Zembra");
        EXPECT_TRUE(store->keys().empty()) << c.what;
        // The bad file is moved and not copied, which frees the name for the next flush.
        EXPECT_FALSE(fs::exists(dir / "Zembra.json")) << c.what;
        auto aside = filesStartingWith(dir, "Zembra.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(readText(aside[0]), c.bytes) << c.what << ": the bad file must be kept byte for byte";
        EXPECT_TRUE(log->mentions(aside[0].string())) << c.what << ": the log names where it went";

        store->set("previouslyViewed", true);
        ASSERT_TRUE(store->flush()) << c.what;
        EXPECT_EQ(readText(aside[0]), c.bytes) << c.what << ": a later flush must not touch it";
        EXPECT_EQ(open("Zembra")->get("previouslyViewed"), true) << c.what;
    }
}

TEST_F(JsonFileStoreTest, RepeatedBadFilesGetDistinctNamesAndAFolderInPlaceOfTheFileIsMovedToo) {
    fs::create_directories(dir);
    for (int i = 0; i < 3; ++i) {
        // The three openings follow one another within moments, so the names must differ even when
        // they are made at almost the same time.
        writeText(dir / "Zembra.json", "bad " + std::to_string(i));
        open("Zembra");
    }
    auto aside = filesStartingWith(dir, "Zembra.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& p : aside) contents.push_back(readText(p));
    // A folder is listed in no particular order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"bad 0", "bad 1", "bad 2"}));

    // A folder with something in it cannot be replaced by renaming a file over it, so without the
    // move each later flush would fail.
    fs::create_directories(dir / "gcmSO.json" / "inner");
    auto store = open("gcmSO");
    EXPECT_TRUE(store->keys().empty());
    ASSERT_EQ(filesStartingWith(dir, "gcmSO.corrupt-").size(), 1u);
    store->set("badgeNumber", "1");
    EXPECT_TRUE(store->flush());
}

TEST_F(JsonFileStoreTest, AnUnfinishedTemporaryFileIsDroppedAndTheRealFileWins) {
    {
        auto store = open("Zembra");
        store->set("askValetCount", 15);
        ASSERT_TRUE(store->flush());
    }
    writeText(dir / "Zembra.json.tmp", "{\"askValetCount\": 1");
    // The suffix a1B2c3 has six characters, as mkstemp makes them, while notours below has seven
    // and so is not taken for one of the store's own. The values 1 and 2 would show up in the
    // store if a leftover were read in place of the real 15.
    writeText(dir / "Zembra.json.tmp-a1B2c3", "{\"askValetCount\": 2");
    writeText(dir / "Zembra.json.tmp-notours", "someone else's");
    auto store = open("Zembra");
    EXPECT_EQ(store->get("askValetCount"), 15);
    EXPECT_FALSE(fs::exists(dir / "Zembra.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "Zembra.json.tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(dir / "Zembra.json.tmp-notours")) << "only names the game gives its own files";
    EXPECT_TRUE(filesStartingWith(dir, "Zembra.corrupt-").empty());
}

TEST_F(JsonFileStoreTest, RefusedNamesStayInMemoryAndWriteNothing) {
    // The explicit length 5 keeps the NUL and the x after it in the string. System calls would end
    // the path at that NUL and so open another file than the one named.
    const std::vector<std::string> names = {"../escape", "a/b", "..", "", "back\\slash", std::string("nul\0x", 5)};
    for (const std::string& name : names) {
        log->lines.clear();
        auto store = open(name);
        store->set("k", 1);
        EXPECT_EQ(store->get("k"), 1) << name;
        EXPECT_FALSE(store->flush()) << name;
        EXPECT_FALSE(log->lines.empty()) << name;
        EXPECT_TRUE(store->path().empty()) << name;
    }
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(filesStartingWith(root, "").size(), 0u) << "nothing may appear next to the data folder";
}

TEST_F(JsonFileStoreTest, AFailedFlushKeepsMemoryAndTheOldFile) {
    auto store = open("Zembra");
    store->set("askValetCount", 15);
    ASSERT_TRUE(store->flush());
    const std::string before = readText(dir / "Zembra.json");

    // A file size limit makes write() fail the way a full disk does.
    struct sigaction ignore{}, previous{};
    // By default SIGXFSZ ends the process; ignored, it lets write() return an error that the store
    // can handle.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit small = oldLimit;
    // Only the soft limit is lowered, because an unprivileged process may raise that one again
    // later.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store->set("askValetCount", 14);
    // 4096 bytes cannot fit under the limit of 64, so the write is certain to fail.
    store->set("padding", std::string(4096, 'x'));
    // The result is kept and checked only after the limit and the signal are restored, since test
    // output sent to a file would run into the same limit.
    const bool flushed = store->flush();
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(flushed);
    EXPECT_TRUE(log->mentions("flush failed")) << (log->lines.empty() ? "" : log->lines.back());
    EXPECT_EQ(store->get("askValetCount"), 14) << "memory stays authoritative";
    EXPECT_EQ(readText(dir / "Zembra.json"), before) << "the old file is untouched";
    EXPECT_FALSE(fs::exists(dir / "Zembra.json.tmp"));
    // No value was set since the failure, so a failed flush must not leave the store believing
    // that it is saved.
    EXPECT_TRUE(store->flush()) << "the next flush, with room again, succeeds";
    EXPECT_EQ(open("Zembra")->get("askValetCount"), 14);

    // A data folder that cannot be created (a file stands in its way).
    writeText(root / "blocked", "");
    auto blocked = JsonFileStore::openFile((root / "blocked" / "data").string(), "Zembra", log);
    blocked->set("k", true);
    EXPECT_FALSE(blocked->flush());
    EXPECT_EQ(blocked->get("k"), true);
}

TEST_F(JsonFileStoreTest, ValuesWithoutAJsonFormAreStoredAsTheyWillReadBack) {
    auto store = open("Zembra");
    // NaN and infinity have no JSON form and become null as soon as they are set, not first at the
    // flush. The running game thus sees the same value as the next start will.
    store->set("nan", std::nan(""));
    store->set("nested inf", json{{"x", std::numeric_limits<double>::infinity()}, {"y", 1.5}});
    // These two bytes are not valid UTF-8. The test does not fix what replaces them, only that
    // memory and the reopened file agree.
    store->set("bad utf8", std::string("ok\xff\xfe"));
    EXPECT_TRUE(store->get("nan").is_null());
    EXPECT_TRUE(store->get("nested inf")["x"].is_null());
    EXPECT_EQ(store->get("nested inf")["y"], 1.5);
    ASSERT_TRUE(store->flush());
    auto reopened = open("Zembra");
    for (const char* key : {"nan", "nested inf", "bad utf8"}) EXPECT_EQ(reopened->get(key), store->get(key)) << key;
    // At least one line for each of the three values that had to be changed.
    EXPECT_GE(log->lines.size(), 3u);
}

// The child flushes in a loop; the parent kills it at random moments and reopens the store.
// The value of "n" and a payload derived from it are written together, so a store that
// reads but mixes two writes is caught as well as one that does not read at all.
std::string payloadFor(std::int64_t n) { return std::string(static_cast<std::size_t>(100 + n % 5000), static_cast<char>('a' + n % 26)); }

// Runs in the child until it is killed. The RecordingLog is its own, and each number sent through
// reportFd stands for a flush that had already returned true.
[[noreturn]] void flushForever(const fs::path& dir, int reportFd) {
    auto log = std::make_shared<RecordingLog>();
    auto store = JsonFileStore::openFile(dir.string(), "Zembra", log);
    // Carries on from the stored number, so n keeps rising from one child to the next and the
    // parent can compare it with what earlier children reported.
    std::int64_t n = store->has("n") ? store->get("n").get<std::int64_t>() : 0;
    for (;;) {
        ++n;
        store->set("n", n);
        // The length and the letter both follow from n: 27 gives 127 times 'b'. A payload left
        // over from another write would therefore not match.
        store->set("payload", payloadFor(n));
        store->set("levelsCompleted", json{{"starting", json::array({json{{"moves", n}, {"stars", 0.5}}})}});
        // The number goes out in one small write, which a pipe keeps whole, so the parent does not
        // read half of one. A failed report ends the child with _exit, which skips the exit
        // handlers and buffers it inherited from the test.
        if (store->flush()) {
            // Only a flush that returned counts as acknowledged.
            if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
        }
    }
}

TEST_F(JsonFileStoreTest, KillingTheWriterAtRandomMomentsNeverCorruptsOrLosesAFlush) {
    constexpr int KILLS = 200;
    // The fixed seed repeats the delays, though the scheduler still decides where in a flush each
    // kill lands.
    std::mt19937 random(20240521);
    // From 0 to 15 ms, so that some kills can hit a child still opening its store and others one
    // that has flushed many times.
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int unreadable = 0, lost = 0, killedDuringRun = 0;
    // Kept across rounds, because a child killed before its first flush reports nothing and must
    // still not lose what earlier ones saved.
    std::int64_t lastAcknowledged = 0;

    for (int i = 0; i < KILLS; ++i) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child never goes on into the parent's loop and checks.
            flushForever(dir, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Leaves out a child that ended by itself before the signal came.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedDuringRun;

        // The parent has closed its own write end, so once the child is dead the read returns 0
        // after the last number and the loop ends. The last number read is the newest acknowledged
        // one.
        std::int64_t value = 0;
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastAcknowledged = value;
        ::close(fds[0]);

        log->lines.clear();
        auto store = open("Zembra");
        // Opening has just moved an unreadable file aside. It is deleted after counting so that
        // the next round does not count it again, and the checks on content are skipped.
        if (!filesStartingWith(dir, "Zembra.corrupt-").empty()) {
            ++unreadable;
            for (const auto& p : filesStartingWith(dir, "Zembra.corrupt-")) fs::remove(p);
            continue;
        }
        // A missing n counts as 0, which is a loss as soon as any flush has been acknowledged.
        const std::int64_t stored = store->has("n") ? store->get("n").get<std::int64_t>() : 0;
        if (stored > 0 && (store->get("payload") != payloadFor(stored) ||
                           store->get("levelsCompleted")["starting"][0]["moves"] != stored))
            ++unreadable;
        // A stored number above the acknowledged one is fine, because the kill can fall between
        // the flush and its report. With 41 acknowledged, 42 on disk passes and 40 is a loss.
        if (stored < lastAcknowledged) ++lost;
    }
    std::cout << "[ stats    ] kills=" << KILLS << " killed mid-run=" << killedDuringRun << " unreadable=" << unreadable
              << " lost flushes=" << lost << " flushes completed=" << lastAcknowledged << std::endl;
    RecordProperty("unreadable", unreadable);
    RecordProperty("lost", lost);
    RecordProperty("flushes", static_cast<int>(lastAcknowledged));
    EXPECT_EQ(unreadable, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(lastAcknowledged, 0) << "the children never got a flush done; the test proved nothing";
}

// A store as another run of the game would have left it: read once, so it has its backup.
void prepared(const fs::path& dir, const json& values, const std::shared_ptr<Log>& log) {
    auto store = JsonFileStore::openFile(dir, "Zembra", log);
    for (const auto& [k, v] : values.items()) store->set(k, v);
    // A failure here leaves only this helper, which is why the caller checks for the backup
    // itself.
    ASSERT_TRUE(store->flush());
    JsonFileStore::openFile(dir, "Zembra", log);   // the read that keeps the backup
}

TEST_F(JsonFileStoreTest, WhatCannotBeReadIsKeptAsideAndTheStoreStartsFromItsLastGoodCopy) {
    // The 9 tells the sources apart: two of the bad files below hold a count of 3 or end with 0,
    // so reading either of them would show.
    const json progress = {{"previouslyViewed", true}, {"askValetCount", 9}};
    // Two million bytes, which is under the 4 MiB cap, so it has to be the depth limit that
    // refuses this file.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    struct Case { const char* what; std::string bytes; const char* wantLog; };
    // The last case is nine bytes over the cap, since the braces, key and quotes come on top of a
    // value as long as the cap itself. In the two cases with a repeated key the text is otherwise
    // well formed, so the store has to look for repeats itself.
    const std::vector<Case> cases = {
        {"nested a million levels", R"({"junk": )" + deep + R"(, "askValetCount": 3})", "nested deeper than 64 levels"},
        {"an invalid UTF-8 byte", "{\"a\": \"\xff\"}", "is not JSON"},
        {"a bare NaN", R"({"a": NaN})", "is not JSON"},
        {"a number beyond double", R"({"a": 1e999})", "is not JSON"},
        {"a key given twice", R"({"askValetCount": 9, "askValetCount": 0})", "gives the key \"askValetCount\" twice"},
        {"a key given twice deep down", R"({"a": [{"b": 1, "b": 2}]})", "gives the key \"b\" twice"},
        {"larger than the cap", "{\"a\": \"" + std::string(JsonFileStore::MAX_FILE_BYTES, 'x') + "\"}", "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        // Also removes the backup and the file set aside by the case before, so each case recovers
        // from its own backup.
        fs::remove_all(dir);
        prepared(dir, progress, log);
        ASSERT_TRUE(fs::exists(dir / "Zembra.bak")) << c.what;
        writeText(dir / "Zembra.json", c.bytes);
        log->lines.clear();

        auto store = open("Zembra");
        EXPECT_EQ(store->get("askValetCount"), 9) << c.what;
        auto aside = filesStartingWith(dir, "Zembra.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(fs::file_size(aside[0]), c.bytes.size()) << c.what << ": kept byte for byte";
        EXPECT_TRUE(log->mentions(c.wantLog)) << c.what << ": " << log->lines.front();
        EXPECT_TRUE(log->mentions("starting from its last good copy " + (dir / "Zembra.bak").string())) << c.what;
        // The recovered values have to be savable too, so that the following start reads a good
        // file again.
        ASSERT_TRUE(store->flush()) << c.what;
        EXPECT_EQ(open("Zembra")->get("askValetCount"), 9) << c.what;
    }

    // A store file gone while its backup is there (the last good copy outlives it).
    fs::remove(dir / "Zembra.json");
    EXPECT_EQ(open("Zembra")->get("askValetCount"), 9);
    // No backup either: an empty store, as before.
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeText(dir / "Zembra.json", R"({"a": NaN})");
    log->lines.clear();
    EXPECT_TRUE(open("Zembra")->keys().empty());
    EXPECT_TRUE(log->mentions("starting empty"));
}

TEST_F(JsonFileStoreTest, SavingAStoreNeverMakesItLargerThanWhatItHolds) {
    // Unknown keys from elsewhere, 10,000 levels deep in total but never deeper than the
    // limit in one place: indented, each save cost the square of the depth.
    json junk = json::array();
    // 200 chains of 50 arrays make the 10,000 levels. With the list and the outer object around
    // it, one chain is 52 deep, under the limit of 64.
    for (int i = 0; i < 200; ++i) {
        json v = 1;
        // Written with json::array because braces around a single json value may copy it instead
        // of wrapping it, and then no depth would build up.
        for (int d = 0; d < 50; ++d) v = json::array({v});
        junk.push_back(v);
    }
    fs::create_directories(dir);
    // The accented letter takes two bytes as UTF-8 but six as an escape, so a store that escaped
    // it on saving would make the file larger.
    const std::string original = json{{"junk", junk}, {"askValetCount", 15}, {"note", "caf\u00e9"}}.dump();
    writeText(dir / "Zembra.json", original);
    {
        auto store = open("Zembra");
        ASSERT_EQ(store->get("askValetCount"), 15);
        ASSERT_TRUE(store->flush());
    }
    const std::uintmax_t first = fs::file_size(dir / "Zembra.json");
    EXPECT_LE(first, original.size() + 1);   // compact, plus the final newline
    // Each round reads what the round before left, so even one byte added per save would show.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(open("Zembra")->flush());
    EXPECT_EQ(fs::file_size(dir / "Zembra.json"), first) << "unknown keys are kept, never grown";
    EXPECT_EQ(open("Zembra")->get("junk"), junk);
}

TEST_F(JsonFileStoreTest, OnlyRegularFilesAreReadAndAFifoNeverBlocksTheStart) {
    fs::create_directories(dir);
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo((dir / "Zembra.json").c_str(), 0644), 0);
    // Run in a child: a blocked open would hang the test instead of failing it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        // Expectations that fail in a child do not reach the parent, so the child puts both of its
        // checks into the exit code: 0 when the flush worked and the log named the FIFO, otherwise
        // 3.
        auto quiet = std::make_shared<RecordingLog>();
        auto store = JsonFileStore::openFile(dir, "Zembra", quiet);
        store->set("askValetCount", 4);
        ::_exit(store->flush() && quiet->mentions("a FIFO, not a regular file") ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The alarm ends a blocked child by a signal, which does not count as a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the open blocked (killed by the alarm)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(filesStartingWith(dir, "Zembra.corrupt-").size(), 1u) << "the FIFO is moved aside";
    EXPECT_EQ(open("Zembra")->get("askValetCount"), 4);
}

TEST_F(JsonFileStoreTest, AStoreThatIsASymbolicLinkIsWrittenThroughToItsTarget) {
    const fs::path elsewhere = root / "synced";
    fs::create_directories(elsewhere);
    fs::create_directories(dir);
    writeText(elsewhere / "Zembra.json", R"({"askValetCount": 15})");
    fs::create_symlink(elsewhere / "Zembra.json", dir / "Zembra.json");
    {
        auto store = open("Zembra");
        EXPECT_EQ(store->get("askValetCount"), 15);
        // Renaming a new file over the link would replace the link and leave the synced file at
        // 15, so the flush has to follow the link and replace the file it points to.
        store->set("askValetCount", 14);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_TRUE(fs::is_symlink(dir / "Zembra.json")) << "the link stays a link";
    EXPECT_EQ(json::parse(readText(elsewhere / "Zembra.json"))["askValetCount"], 14);
    EXPECT_FALSE(fs::exists(elsewhere / "Zembra.json.tmp"));

    // A relative link whose target does not exist yet gets its target created.
    fs::create_symlink("../synced/gcmSO.json", dir / "gcmSO.json");
    // The relative target counts from the folder of the link: data/../synced is the synced folder,
    // whatever the working folder is. As the target is missing, the store opens without values.
    auto badge = open("gcmSO");
    badge->set("badgeNumber", "2");
    ASSERT_TRUE(badge->flush());
    EXPECT_TRUE(fs::is_symlink(dir / "gcmSO.json"));
    EXPECT_EQ(json::parse(readText(elsewhere / "gcmSO.json"))["badgeNumber"], "2");
}

TEST_F(JsonFileStoreTest, AKeptCopyIsTheFileAsReadAtStartUp) {
    fs::create_directories(dir);
    // Sound JSON that the store accepts; only its user can tell that the shape is odd, and so asks
    // for the copy itself.
    const std::string original = R"({"levelsCompleted": "odd", "askValetCount": 2})";
    writeText(dir / "Zembra.json", original);
    auto store = open("Zembra");
    // Returns the path of the copy, or an empty string when there is nothing to keep. It has to be
    // called before the first flush, which replaces the file that was read.
    const std::string where = store->keepCopy("progress in a shape not known");
    ASSERT_FALSE(where.empty());
    EXPECT_EQ(readText(where), original);
    EXPECT_TRUE(log->mentions("progress in a shape not known; the file as read is kept as " + where));
    store->set("levelsCompleted", json::object());
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(readText(where), original);
    EXPECT_TRUE(store->keepCopy("again").empty()) << "after a flush the file as read is gone";
    // This store never had a file, so there is nothing to copy.
    EXPECT_TRUE(open("Fresh")->keepCopy("nothing read").empty());
}

}  // namespace
}  // namespace zembra
