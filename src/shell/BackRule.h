// What the back key does while a panel is the one it reaches: nothing, close the panel, go to
// a named screen, ask a yes-or-no question (the panel's dialog, which then answers the key), or
// a panel's own act (the board pauses or asks, by its state). Declared beside each panel where it
// registers, so the rule and the panel are read together.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace zembra {

class BackRule {
public:
    enum class Kind { NOTHING, CLOSE, GO_TO, ASK, ACT };

    static BackRule nothing() { return {}; }
    static BackRule close() { return BackRule(Kind::CLOSE, "", {}); }
    // `screen` names where the key leads (for reading and the log); `open` goes there.
    static BackRule goTo(std::string screen, std::function<void()> open) {
        return BackRule(Kind::GO_TO, std::move(screen), std::move(open));
    }
    // A dialog with an empty title, the message and "Yes" / "No". onYes runs on "Yes"; onClose on
    // every answer, "Yes" or not, first.
    static BackRule ask(std::string message, std::function<void()> onYes, std::function<void()> onClose = {}) {
        BackRule rule(Kind::ASK, std::move(message), std::move(onYes));
        rule.onClose = std::move(onClose);
        return rule;
    }
    static BackRule act(std::string what, std::function<void()> run) {
        return BackRule(Kind::ACT, std::move(what), std::move(run));
    }

    BackRule() = default;

    Kind kind = Kind::NOTHING;
    // GO_TO: the screen; ASK: the question; ACT: what it does, in words.
    std::string text;
    std::function<void()> action;
    std::function<void()> onClose;

private:
    BackRule(Kind k, std::string t, std::function<void()> a) : kind(k), text(std::move(t)), action(std::move(a)) {}
};

}  // namespace zembra
