// The page around the game: its address's query as command-line options, opening links in a new
// tab, the browser's back gesture, leaving, the tab's visibility, sound and the page's own
// functions for outside tools.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zembra::web {

// "?level=5&seed=3&colour-aid=on&demo" as {"--level", "5", "--seed", "3", "--colour-aid", "on",
// "--demo"}: each key becomes an option, a non-empty value its argument. Percent escapes and
// '+' are decoded.
std::vector<std::string> queryToArguments(const std::string& query);
// The page's query, without the '?'.
std::string pageQuery();

// Opens the address in a new tab (without handing it this page); false when the browser
// refused (a pop-up blocker).
bool openInNewTab(const std::string& url);

// The browser's back gesture: once the player has touched the page, the page keeps one history
// entry of its own. Going back over it asks handler; when the game used the back (true) the
// entry is put back, otherwise the next back leaves the page as usual, so the player is never
// trapped.
void onBrowserBack(std::function<bool()> handler);

// The game has ended: the page goes back as the browser's back would (past its own entry).
void leavePage();

// Whether the page runs on a phone (a touch screen whose short edge is a phone's).
bool onPhone();

// A sound plays: the page's audio must run now (it is stopped while nothing plays).
void soundWanted();
// Whether anything is sounding (the page asks to know when it may stop its audio).
void onSoundAsked(std::function<bool()> answer);
// The tab was shown (true) or hidden; called at once, even while the tab gets no frames.
void onShown(std::function<void(bool shown)> handler);

// What window.zembraState() returns: text made when asked.
void onStateAsked(std::function<std::string()> answer);
// What window.zembraLog() returns.
void onLogAsked(std::function<std::string()> answer);
// What window.zembraDump(path) returns (the runner's `dump`, with stage bounds).
void onDumpAsked(std::function<std::string(const std::string& path)> answer);
// What window.zembraCell(column, row) returns: the stage point of a cell centre, or null.
void onCellAsked(std::function<std::string(int column, int row)> answer);

// Marks the page as running (the loading screen goes away).
void pageReady();

}  // namespace zembra::web
