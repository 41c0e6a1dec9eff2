// The README's scripts run exactly as printed: every ```zs block opens with the command line
// that runs it (its first line, "# build/release/zembra ... --script NAME"), and this runs the
// game binary that way on the block and wants exit 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zembra {
namespace {

// A script block cut out of the README. line is the README line that holds its command, and text
// holds the lines between the fences, each ended by a newline.
struct Block {
    int line = 0;
    std::string text;
};

// Only a line that is exactly ```zs opens a block, while any line that begins with ``` closes one.
// A block still open at the end of the text is returned with what it has gathered.
std::vector<Block> scriptBlocks(const std::string& readme) {
    std::vector<Block> blocks;
    std::istringstream in(readme);
    std::string line;
    int n = 0;
    // Points into blocks, where a push_back may move the elements. It stays valid because a block
    // is added only while this is null.
    Block* open = nullptr;
    while (std::getline(in, line)) {
        ++n;
        if (!open && line == "```zs") {
            blocks.push_back({n + 1, {}});
            open = &blocks.back();
        } else if (open && line.rfind("```", 0) == 0) {
            open = nullptr;
        } else if (open) {
            open->text += line + "\n";
        }
    }
    return blocks;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Readme, EveryScriptBlockRunsAsItsFirstLineSays) {
    std::ifstream file(std::string(ZEMBRA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(file) << "README.md";
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<Block> blocks = scriptBlocks(text.str());
    ASSERT_FALSE(blocks.empty()) << "the README shows no script";
    const std::filesystem::path dir = std::filesystem::path(ZEMBRA_BINARY_DIR) / "readme-scripts";
    std::filesystem::create_directories(dir);
    for (const Block& b : blocks) {
        // An empty block has no newline to find, so first is empty too and the word count below
        // fails with the README line.
        const std::string first = b.text.substr(0, b.text.find('\n'));
        std::vector<std::string> args = words(first);
        ASSERT_GE(args.size(), 3u) << "README line " << b.line << ": the first line is the command";
        ASSERT_EQ(args[0], "#") << "README line " << b.line;
        ASSERT_EQ(args[1], "build/release/zembra") << "README line " << b.line;
        std::string command = ZEMBRA_EXE;
        bool named = false;
        for (std::size_t i = 2; i < args.size(); ++i) {
            // The option itself goes through the else branch, so it is already in the command when
            // the word after it is replaced by the path of the written script.
            if (args[i - 1] == "--script") {
                const std::filesystem::path script = dir / args[i];
                // The temporary stream closes at the end of this statement, so the whole script is
                // on disk before the game starts.
                std::ofstream(script) << b.text;
                command += " " + script.string();
                named = true;
            } else {
                command += " " + args[i];
            }
        }
        ASSERT_TRUE(named) << "README line " << b.line << ": no --script NAME";
        command += " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream out(dir / "out.txt");
        std::stringstream said;
        said << out.rdbuf();
        // The exit status below has a meaning only when the process ended by itself, so a signal
        // stops the test here.
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "README line " << b.line << ":\n" << said.str().substr(0, 2000);
    }
}

}  // namespace
}  // namespace zembra
