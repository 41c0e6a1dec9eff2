/*
 * Turns the words of the command line into an AppOptions or one error message, and builds the
 * usage, help and version texts. The argc/argv overload drops the program's name and passes the
 * rest to the vector overload, which walks the list once from left to right while each option
 * takes its own values from the words after it. The first problem ends the walk, so the caller
 * gets a full set of options or none. File names and JSON are stored as typed: nothing here opens,
 * parses or prints them.
 */
#include "app/lib/Options.h"

#include <charconv>

#include "BuildConfig.h"
#include "runtime/text/NumberText.h"

namespace zembra {

namespace {
// Succeeds only when the whole text is one number of type T. "12" passes; "12x", "", " 12" and
// "+12" are refused, and so is a value too large for T, because from_chars then reports an error
// instead of wrapping. For an unsigned T a minus sign is refused too. After a refusal out may hold
// the digits read so far, so callers must use it only on true.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
// Decimals are read the same way on every platform.
bool parseNumber(const std::string& text, double& out) {
    // A double argument picks this overload over the template, since a plain function wins when
    // both match exactly. Here out keeps its old value when the text is refused.
    const std::optional<double> value = parseDecimal(text);
    if (value) out = *value;
    return value.has_value();
}
}  // namespace

// A string literal, so the pointer stays valid for the whole run and nobody frees it.
const char* usageText() {
    return "usage: zembra [--headless --script FILE|-] [--levels FILE] [--data-dir DIR] [--seed N]\n"
           "              [--level N] [--screenshot FILE [--after MS]] [--report FILE] [--invoke REASON JSON]\n"
           "              [--demo] [--colour-aid on|off] [--export-code N] [--play-code CODE]\n"
           "              [--today YYYY-MM-DD] [--daily] [--help] [--version]\n";
}

// The option list below is written by hand and tied to nothing: an option added to parseOptions
// must also be added here and in usageText. The second spellings --color-aid and --code are
// accepted but not listed.
std::string helpText() {
    std::string text = "zembra " + std::string(config::VERSION) +
                       ": a parking puzzle. Drag a path from each car to the spot of its colour.\n\n";
    // Reusing the short form keeps the synopsis in the help the same as the one printed under an
    // error.
    text += usageText();
    text += "\n"
            "options:\n"
            "  --level N             start straight on level N instead of the splash\n"
            "  --levels FILE         play another level file\n"
            "  --data-dir DIR        keep the saved game in DIR instead of $XDG_DATA_HOME/zembra\n"
            "  --seed N              seed of the random source\n"
            "  --colour-aid on|off   cars and their spots carry a shape of their colour (saved)\n"
            "  --export-code N       print the code of level N, which anyone can type in to play it\n"
            "  --play-code CODE      play the lot of a code (refused with exit status 2 if unreadable)\n"
            "  --today YYYY-MM-DD    the date of the lot of the day, instead of the local date\n"
            "  --daily               start straight on the lot of the day\n"
            "  --screenshot FILE     save a PNG of the window after the script, or after --after MS\n"
            "  --after MS            end the run after MS of play (0: after the first frame shown)\n"
            "  --report FILE         in a window: keep FILE holding the stage, its controls and the state (JSON)\n"
            "  --headless            run without a window, on a virtual clock (needs --script)\n"
            "  --script FILE         play the commands of FILE (see docs/scripts.md); - reads stdin\n"
            "  --invoke REASON JSON  start as if launched with REASON and one JSON argument\n"
            "  --demo                the runtime's demo scene instead of the game\n"
            "  --help, -h            this text\n"
            "  --version             the game's version\n"
            "\n"
            "keys in the window (and on the page):\n"
            "  Tab, Shift+Tab        move the focus ring to the next or previous control\n"
            "  arrow keys            move the focus to the control that way (on the map: along the\n"
            "                        road, up to the next level); on a level, the board's cursor\n"
            "  Enter                 press the focused control; on a level, the board's cursor\n"
            "  Space                 press the focused control; with none, pause or resume a level\n"
            "  Escape                back (leave a screen, pause a level, answer No to a question)\n"
            "  P                     pause or resume a level\n"
            "  M                     sound off or on\n"
            "  C                     colour aid on or off (saved)\n"
            "  F11 or Alt+Enter      full screen on or off\n"
            "\n"
            "files: the saved game in $XDG_DATA_HOME/zembra (~/.local/share/zembra), the log\n"
            "zembra.log and the analytics lines analytics.jsonl in $XDG_STATE_HOME/zembra\n"
            "(~/.local/state/zembra).\n";
    return text;
}

std::string versionText() { return "zembra " + std::string(config::VERSION) + "\n"; }

OptionsResult parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name; without arguments the list is empty and
    // every option keeps its default.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    // An error carries no options at all, so what was read before the bad word is dropped.
    auto fail = [](std::string message) { return OptionsResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it. The next word is taken
        // whatever it looks like, which is what lets "-" stand for standard input. At the end of
        // the list it returns false and leaves out untouched.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--colour-aid" || a == "--color-aid") {
            // The message uses a, which still refers to the option's own word after value() has
            // moved i, so it shows the spelling that was typed.
            if (!value(v) || (v != "on" && v != "off")) return fail(a + " needs on or off");
            // Holds true or false only when the option was given; an empty optional means it was
            // not, which is different from "off".
            o.colourAid = v == "on";
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--levels") {
            if (!value(o.levels)) return fail("--levels needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--report") {
            if (!value(o.report)) return fail("--report needs a file");
        } else if (a == "--after") {
            double ms = 0;
            // The order matters: v is filled before it is parsed, and ms is compared only once it
            // has been read. 0 is accepted.
            if (!value(v) || !parseNumber(v, ms) || ms < 0) return fail("--after needs a number of milliseconds");
            o.afterMs = ms;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a non-negative integer");
            o.seed = seed;
        } else if (a == "--level") {
            int n = 0;
            // "0" and "-3" parse as an int, so the lower bound needs its own test.
            if (!value(v) || !parseNumber(v, n) || n < 1) return fail("--level needs a level number from 1");
            o.level = n;
        } else if (a == "--export-code") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1) return fail("--export-code needs a level number from 1");
            o.exportCode = n;
        } else if (a == "--play-code" || a == "--code") {
            // --code is how the page's ?code= arrives.
            if (!value(o.playCode) || o.playCode.empty()) return fail(a + " needs a code");
        } else if (a == "--daily") {
            o.daily = true;
        } else if (a == "--today") {
            if (!value(o.today) || o.today.empty()) return fail("--today needs a date, YYYY-MM-DD");
        } else if (a == "--invoke") {
            // Two words must follow. With three words and the option at i = 0, 0 + 2 < 3 passes;
            // with only the reason after it, 2 >= 2 fails.
            if (i + 2 >= args.size()) return fail("--invoke needs a reason and a JSON argument");
            // Added to a list, so repeated --invoke options are kept in the order given, whereas a
            // repeated single-value option such as --seed keeps the last one.
            o.invokes.emplace_back(args[i + 1], args[i + 2]);
            i += 2;
        } else {
            return fail("unknown option " + a + " (zembra --help lists the options)");
        }
    }
    // Checked after the loop so that --script may come before or after --headless.
    if (o.headless && o.script.empty()) return fail("--headless needs --script FILE");
    return {o, {}};
}

}  // namespace zembra
