#include "app/lib/App.h"

#include <iostream>

#include "BuildConfig.h"
#include "app/lib/DataDir.h"
#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"
#include "board/LevelData.h"
#include "board/LevelFileParser.h"
#include "lots/DailyLot.h"
#include "lots/LotCode.h"
#include "lots/LotProof.h"
#include "platform/desktop/DesktopDirs.h"
#include "platform/desktop/DesktopPackagedFiles.h"
#include "platform/headless/BoundedFile.h"

namespace zembra {

namespace {

int runHeadless(const AppOptions& options) {
    // "-": commands from standard input, each answered as it arrives.
    if (options.script == "-") {
        HeadlessHost host(options);
        host.start();
        ScenarioRunner runner(host, std::cout, std::cerr);
        return runner.runStream(std::cin, "stdin");
    }
    std::string text, why;
    if (!readScriptFile(options.script, text, why)) {
        std::cerr << "zembra: cannot read script " << options.script << ": " << why << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    ScriptParseResult parsed = parseScript(text);
    if (!parsed.ok()) {
        std::cerr << options.script << ": " << parsed.error << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    HeadlessHost host(options);
    host.start();
    ScenarioRunner runner(host, std::cout, std::cerr);
    return runner.run(parsed.commands, options.script);
}

// --export-code N: the code of level N of the level file the game would play.
int exportCode(const AppOptions& options) {
    const std::string path = !options.levels.empty()
                                 ? options.levels
                                 : packagedDataDir(DesktopDirs::executableDir(), std::string(config::SOURCE_DIR) + "/data") +
                                       "/" + LevelData::LEVEL_FILE;
    std::string text, why;
    if (BoundedFile::read(path, DesktopPackagedFiles::MAX_FILE_BYTES, text, why) != BoundedFile::Result::Read) {
        std::cerr << "zembra: cannot read the level file " << path << (why.empty() ? "" : ": " + why) << "\n";
        return 2;
    }
    const std::vector<LevelRecord> levels = LevelFileParser::parse(text, LevelData::MAX_LEVELS, nullptr).starting;
    const int n = *options.exportCode;
    if (n > static_cast<int>(levels.size())) {
        std::cerr << "zembra: there is no level " << n << " (the level file has " << levels.size() << ")\n";
        return 2;
    }
    const LotCode::Encoded encoded = LotCode::encode(levels[static_cast<std::size_t>(n - 1)]);
    if (encoded.code.empty()) {
        std::cerr << "zembra: level " << n << " has no code: " << encoded.error << "\n";
        return 2;
    }
    std::cout << encoded.code << "\n";
    return 0;
}

}  // namespace

int runWindow(const AppOptions& options);

int runApp(int argc, char** argv) {
    OptionsResult parsed = parseOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << "zembra: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const AppOptions& options = *parsed.options;
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText();
        return 0;
    }
    if (options.exportCode) return exportCode(options);
    if (!options.today.empty()) {
        std::string why;
        if (!DailyLot::parseDate(options.today, &why)) {
            std::cerr << "zembra: --today " << options.today << ": " << why << "\n";
            return 2;
        }
    }
    // A code that cannot be read is refused before anything starts or is saved.
    if (!options.playCode.empty()) {
        const LotCode::Decoded decoded = LotCode::decode(options.playCode);
        if (!decoded.lot) {
            std::cerr << "zembra: the code is refused: " << decoded.error << "\n";
            return 2;
        }
        // The receiving game proves the lot itself: the code carries no budget and no solution.
        const LotProof::Result proof = LotProof::prove(*decoded.lot);
        if (proof.verdict != LotProof::Verdict::Winnable) {
            std::cerr << "zembra: the code's lot is refused: " << proof.why << "\n";
            return 2;
        }
    }
    if (options.headless) return runHeadless(options);
    return runWindow(options);
}

}  // namespace zembra
