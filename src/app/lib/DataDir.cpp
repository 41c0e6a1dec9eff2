/*
 * Picks the data folder by probing the disk in a fixed order; the first directory found wins.
 */
#include "app/lib/DataDir.h"

#include <filesystem>
#include <system_error>

#ifndef ZEMBRA_DATA_FROM_BIN
#define ZEMBRA_DATA_FROM_BIN "../../../share/games/zembra"
#endif

namespace zembra {

namespace fs = std::filesystem;

std::string installedDataDir(const std::string& exeDir) {
    // By default /usr/lib/games/zembra gives /usr/share/games/zembra; the dots are folded as text,
    // without a disk lookup.
    return (fs::path(exeDir) / ZEMBRA_DATA_FROM_BIN).lexically_normal().string();
}

std::string packagedDataDir(const std::string& exeDir, const std::string& fallback) {
    std::error_code ec;
    const fs::path beside = fs::path(exeDir) / "data";
    // With ec, a failed lookup counts as absent instead of throwing.
    if (fs::is_directory(beside, ec)) return beside.string();
    const fs::path installed = installedDataDir(exeDir);
    if (fs::is_directory(installed, ec)) return installed.string();
    return fallback;
}

}  // namespace zembra
