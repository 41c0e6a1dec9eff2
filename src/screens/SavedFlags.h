// What a screen reads and sets of the flags the shell keeps and saves: the first play, where the
// help pages were opened from, the map's one-time tap hint, the store opened from a level, the
// colour aid, and the save itself. One of the shell's narrow hosts.
#pragma once

#include <string>

namespace zembra {

class SavedFlags {
public:
    virtual ~SavedFlags() = default;

    // Writes every saved key from memory and flushes.
    virtual void updateSavedState() = 0;
    // While true, play from the main menu opens the help pages first (saved).
    virtual bool isFirstTimeUser() const = 0;
    virtual void setFirstTimeUser(bool first) = 0;
    // "intro" when the help pages belong to the first play, "help" from the menu's help button.
    virtual std::string getHelpFrom() const = 0;
    virtual void setHelpFrom(const std::string& from) = 0;
    // The level map still has to show its one-time tap hint (saved).
    virtual bool getShowHelp() const = 0;
    virtual void setShowHelp(bool pending) = 0;
    // The store was opened from a level, so closing it returns to the paused board.
    virtual bool isStoreOpenedFromLevel() const = 0;
    // Every car and its spot carry the same shape: saved, logged and applied to the board.
    virtual void setColourAid(bool on) = 0;
};

}  // namespace zembra
