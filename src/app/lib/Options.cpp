#include "app/lib/Options.h"

#include <charconv>

namespace zembra {

namespace {
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* usageText() {
    return "usage: zembra [--headless --script FILE|-] [--levels FILE] [--data-dir DIR] [--seed N]\n"
           "              [--level N] [--screenshot FILE [--after MS]] [--invoke REASON JSON] [--demo]\n";
}

OptionsResult parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    auto fail = [](std::string message) { return OptionsResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--levels") {
            if (!value(o.levels)) return fail("--levels needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--after") {
            double ms = 0;
            if (!value(v) || !parseNumber(v, ms) || ms < 0) return fail("--after needs a number of milliseconds");
            o.afterMs = ms;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a non-negative integer");
            o.seed = seed;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1) return fail("--level needs a level number from 1");
            o.level = n;
        } else if (a == "--invoke") {
            if (i + 2 >= args.size()) return fail("--invoke needs a reason and a JSON argument");
            o.invokes.emplace_back(args[i + 1], args[i + 2]);
            i += 2;
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.headless && o.script.empty()) return fail("--headless needs --script FILE");
    return {o, {}};
}

}  // namespace zembra
