// The player's saved state in the "Zembra" store: read (or created on the very first run) once
// per run when the level file has loaded, and afterwards written whole, all twelve keys and a
// flush, every time a part changes a saved value. The values themselves live in the run's state
// (levelData, flags) and in the shell; this helper only moves them between memory and the store.
//
// What must never happen: stored progress replaced by values that were never read. So every
// write asked for before this run's read is refused (logged); the player settings that can
// change that early, the car numbers and the colour aid, are remembered and applied again after
// the read. A store
// that was hand-edited or damaged is read key by key: what can be read is kept, what cannot
// falls back to the first-run value of that key alone and is logged (see readStored). Progress
// that cannot be read is never written over unkept: the store keeps its file as read first.
// When another game saved to the same store since this one last saw it, every write first joins
// that in (SavedStateRules), into memory too, so no win or valet either game saved is lost.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/ProgressRecord.h"
#include "shell/SavedStateRules.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class QVR_Stage;

class SavedState {
public:
    static constexpr const char* STORE_NAME = "Zembra";
    static constexpr const char* VERSION = "1.4";
    static constexpr const char* UPGRADABLE_VERSION = "1.0";

    static constexpr const char* PREVIOUSLY_VIEWED = "previouslyViewed";
    static constexpr const char* LEVELS_COMPLETED = "levelsCompleted";
    static constexpr const char* ASK_VALET_COUNT = "askValetCount";
    static constexpr const char* CAR_NUMBER_STATUS = "carNumberStatus";
    // The colour-blind aid (ColourAid); a store made before it knew the key reads as off.
    static constexpr const char* COLOUR_AID_STATUS = "colourAidStatus";
    static constexpr const char* USER_RATED = "userRated";
    static constexpr const char* SHOW_HELP = "showHelp";
    static constexpr const char* FIRST_TIME_USER = "firstTimeUser";
    static constexpr const char* CURRENT_LEVEL_NUM = "currentLevelNum";
    static constexpr const char* SPECIAL_VALET_1_POP_UP_SHOWN = "specialValet1PopUpShown";
    static constexpr const char* SPECIAL_VALET_2_POP_UP_SHOWN = "specialValet2PopUpShown";
    static constexpr const char* VALET_USED_COUNT = "valetUsedCount";
    static constexpr const char* VERSION_NUM = "versionNum";

    // The twelve keys every write stores (all but previouslyViewed), in table order.
    static const std::vector<std::string>& writtenKeys();

    // store may be null (no stores on this platform): then nothing is kept between runs.
    SavedState(QVR_Stage& shell, std::shared_ptr<LocalStore> store, std::shared_ptr<Log> log);

    // Reads the store into memory, or creates it on a first run; then the start-up write. Once
    // per run; a second call is logged and ignored.
    void initSavedState();
    // Writes every key from memory and flushes, once this run's read has happened.
    void updateSavedState();
    bool isRead() const { return read_; }
    const std::shared_ptr<LocalStore>& store() const { return store_; }

private:
    // The store has been created before: previouslyViewed, or any other key of the table (a
    // store that lost only that key still holds progress worth keeping).
    bool exists() const;
    void createFresh();
    void readStored();
    void updateVersion();
    // Every key of the table from memory, previouslyViewed too when asked, then a flush.
    void writeAll(bool withPreviouslyViewed);
    bool flush();
    // The twelve written keys as memory holds them.
    nlohmann::json memoryValues() const;
    // What another game saved since this one last saw the store, joined into memory.
    void joinOtherGame();
    // The current level is brought into the catalogue's range after the start-up write.
    void settleCurrentLevel();

    // One key as the kind it should be; nullopt (logged) when it is missing or another kind.
    std::optional<bool> readBool(const char* key) const;
    std::optional<int> readInt(const char* key) const;
    // The stored progress table, fitted to the catalogue in memory (see the source).
    std::map<std::string, std::vector<ProgressRecord>> readProgress(const nlohmann::json& stored) const;
    // One lot's records; what could not be read as records is added to unread.
    std::vector<ProgressRecord> readRecords(const std::string& lot, const nlohmann::json& list,
                                            std::vector<std::string>& unread) const;
    // A lot stored as an object keyed by level index ("0", "1", ...) as a list; nullopt for any
    // other object.
    static std::optional<nlohmann::json> byIndex(const nlohmann::json& lot);

    void logLine(const std::string& line) const;

    QVR_Stage& shell_;
    std::shared_ptr<LocalStore> store_;
    std::shared_ptr<Log> log_;
    bool read_ = false;
    SavedStateRules rules_;
    // The written keys as this game last saw them in the store (read or written), the base of
    // a join with another game's save.
    nlohmann::json base_ = nlohmann::json::object();
    // The car-number setting as it was at the last write refused before the read.
    std::optional<bool> carNumbersBeforeRead_;
};

}  // namespace zembra
