// Feeds arbitrary bytes to the store reader as if they were a store file, then does with the
// values what a run does: reads the progress table, and writes the store back. Any crash,
// sanitizer report or hang is a bug; so is a written store that does not read back as the same
// values, or one that grows when it is written a second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/LevelData.h"
#include "platform/desktop/JsonFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zembra::JsonFileStore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    nlohmann::json values;
    std::string why;
    if (!JsonFileStore::parseText(text, values, why)) return 0;

    if (const auto it = values.find("levelsCompleted"); it != values.end()) {
        zembra::LevelData levelData;
        levelData.setLevelsCompletedFromJson(*it);
        (void)levelData.levelsCompletedToJson().dump();
    }

    // What a flush writes must read back whole and stay the same size when written again.
    const auto written = [](const nlohmann::json& v) {
        return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    };
    const std::string once = written(values);
    nlohmann::json reread;
    if (!JsonFileStore::parseText(once, reread, why)) std::abort();
    if (written(reread) != once) std::abort();
    return 0;
}
