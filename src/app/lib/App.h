// Command-line front of the game: parses the options, picks the platform (a window, or the
// headless scenario runner) and runs until the game or the script ends.
#pragma once

namespace zembra {
int runApp(int argc, char** argv);
}
