// Reads JSON that comes from outside the game (the store files, the level file, answers and
// messages from the network) with a nesting limit enforced while parsing, so no value that the
// game later walks, prints or writes back can be deep enough to exhaust the stack, and a
// hostile text is refused after at most MAX_DEPTH levels instead of being built in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zembra {

class JsonText {
public:
    // The game's own data nests six levels at most (level file: levels, level, list, entry,
    // path, point); this leaves room for hand-made additions and refuses anything pathological.
    static constexpr std::size_t MAX_DEPTH = 64;

    struct Options {
        std::size_t maxDepth = MAX_DEPTH;
        // Non-negative integers read as signed whenever they fit, so a value has the same type
        // whether it was set in memory or read back from a file.
        bool signedIntegers = false;
        // A key given twice in one object makes the text refused: which of the two was meant
        // cannot be known (a merge or a hand edit leaves such a text).
        bool refuseDuplicateKeys = false;
    };

    struct Parsed {
        bool ok = false;
        nlohmann::json value;   // null unless ok
        std::string error;      // why not ok: a syntax error or the nesting limit
        bool tooDeep = false;
        bool duplicateKey = false;   // refused for a key given twice (see Options)
    };

    static Parsed parse(std::string_view text) { return parse(text, Options{}); }
    static Parsed parse(std::string_view text, const Options& options);

    // A large text read a piece at a time: no tree of the whole is built, only of the values the
    // chooser takes, each handed over as soon as it is complete and freed after. The chooser is
    // asked at the start of every value outside a taken one, with the keys from the root to it
    // (empty for the root) and its kind: Take builds it and hands it to the taker, Enter walks
    // into an object's members (anything else entered is skipped), Skip reads past it. The
    // nesting limit and the answer are those of parse(); when the answer is not ok, what was
    // handed over came from a text that is refused, and the caller drops it.
    // Handle passes the value's events to the handler's sink instead (a reader that knows the
    // shape it expects and builds no tree), and calls done when the value ends.
    enum class Visit { Skip, Enter, Take, Handle };
    using Chooser = std::function<Visit(const std::vector<std::string>& path, nlohmann::json::value_t kind)>;
    using Taker = std::function<void(const std::vector<std::string>& path, nlohmann::json&& value)>;
    struct Handler {
        nlohmann::json_sax<nlohmann::json>* sink = nullptr;
        std::function<void(const std::vector<std::string>& path)> done;
    };
    static Parsed stream(std::string_view text, const Options& options, const Chooser& choose, const Taker& take,
                         const Handler& handler);
    static Parsed stream(std::string_view text, const Options& options, const Chooser& choose, const Taker& take) {
        return stream(text, options, choose, take, Handler{});
    }
};

}  // namespace zembra
