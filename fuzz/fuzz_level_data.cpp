// Feeds arbitrary bytes to the level catalogue as if they were the level file, then walks the
// result the way the game does (progress table, lookups, state dump) and reads the same bytes as
// a stored progress table. Any crash, sanitizer report or hang here is a bug: bad level data must
// only ever cost log lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zembra::LevelData;
    const std::string text(reinterpret_cast<const char*>(data), size);

    LevelData levelData;
    levelData.loadDataFromString(text);
    levelData.createLevelCompletedArray();
    const int count = levelData.levelCount(LevelData::LOTS_STARTING);
    for (int n = 0; n <= count + 1; ++n) {
        if (const zembra::LevelRecord* level = levelData.getLevelData(n)) {
            for (const zembra::SolutionRecord& move : level->solutions) (void)levelData.getSpeed(move.colorData);
        }
        (void)levelData.getLockedState(LevelData::LOTS_STARTING, n);
    }
    (void)levelData.getLotProgress(LevelData::LOTS_STARTING);
    (void)levelData.toJson().dump();

    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        levelData.setLevelsCompletedFromJson(parsed);
        (void)levelData.levelsCompletedToJson().dump();
    }
    return 0;
}
