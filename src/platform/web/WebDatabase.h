// The page's database of saved stores (IndexedDB, kept by the page's script): one text record
// per store, read before the game starts and written as one transaction. Writes are
// asynchronous and one at a time; the latest set of records replaces any still waiting, and a
// write that failed is tried again, so the next write that works holds everything. The script
// refuses to write over a newer copy (another tab, or progress that could not be read).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zembra::web {

// The records read at start, by store name.
std::map<std::string, std::string> savedRecords();
// Why reading them failed ("" when it worked).
std::string databaseLoadError();
// Hands every record over for the next write (name -> text).
void saveRecords(const std::map<std::string, std::string>& records);

struct DatabaseStatus {
    bool failing = false;   // the last write failed
    bool retired = false;   // this tab no longer saves (another tab has the game)
    int finished = 0;       // writes finished, well or not
    int written = 0;        // writes that reached the database
    std::string failure;    // why the last write failed
    std::string retiredWhy;
    bool told = false;      // the player was told saving does not work
    bool waiting = false;   // records handed over (or to be written again) and not yet written
};
DatabaseStatus databaseStatus();

// The script's log lines since the last call.
std::vector<std::string> takeDatabaseNotes();

}  // namespace zembra::web
