/*
 * Ties the names the game plays to the asset classes SoundSynth builds, and hands the library one
 * loader per table entry. Registering builds nothing itself; a loader that runs builds its asset
 * by class name and reports a failure through the shared log sink. The table and the colour lookup
 * use the same engine constants, so their names agree.
 */
#include "assets/SoundTable.h"

#include <algorithm>
#include <cctype>

#include "art/sound/SoundSynth.h"

namespace zembra {

const std::vector<SoundTable::Entry>& SoundTable::entries() {
    static const std::vector<Entry> table = {
        {RED_SOUND, "RedSound"},       {BLUE_SOUND, "BlueSound"},     {ORANGE_SOUND, "OrangeSound"},
        {GREEN_SOUND, "GreenSound"},   {PURPLE_SOUND, "PurpleSound"}, {YELLOW_SOUND, "YellowSound"},
        {"success1", "Success1"},      {"success2", "Success2"},      {"success3", "Success3"},
        {"success4", "Success4"},      {"crash1", "Crash1"},          {"crash2", "Crash2"},
        {"crash3", "Crash3"},          {"crash4", "Crash4"},          {TICK_TOCK, "TickTock"},
        {LEVEL_BUTTON_CLICK, "LevelButtonClick"},                     {BUTTON_TAP, "ButtonTap"},
    };
    return table;
}

std::string SoundTable::drivingSoundOf(std::string_view colorName) {
    std::string upper(colorName);
    // Going through unsigned char matters: std::toupper is undefined for a negative char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "RED") return std::string(RED_SOUND);
    if (upper == "BLUE") return std::string(BLUE_SOUND);
    if (upper == "ORANGE") return std::string(ORANGE_SOUND);
    if (upper == "GREEN") return std::string(GREEN_SOUND);
    if (upper == "PURPLE") return std::string(PURPLE_SOUND);
    if (upper == "YELLOW") return std::string(YELLOW_SOUND);
    return {};
}

void SoundTable::registerAll(SoundLibrary& library, Log* log) {
    // The sink keeps the bare log pointer and is copied into each loader, so a non-null log must
    // outlive them.
    const LogSink sink = [log](const std::string& line) {
        if (log) log->write(line);
    };
    // Made on first play: the start pays for none of the seventeen.
    for (const Entry& e : entries()) {
        // The entry is captured by value; its views point at string literals, so they stay valid.
        library.registerLazySound(std::string(e.name), [sink, e]() -> std::shared_ptr<const SoundAsset> {
            auto asset = SoundSynth::build(std::string(e.className), sink);
            if (!asset) sink("sound: no asset for \"" + std::string(e.name) + "\"; it stays silent");
            return asset;
        });
    }
}

}  // namespace zembra
