// The rate prompt: counts the player's significant events and, when its conditions are met,
// asks for a rating with rate / later / never. "Rate" opens the game's store page itself;
// "later" starts the counting over; "never" and a rating stop it asking for this version.
#pragma once

#include <string>

#include "runtime/Signal.h"

namespace zembra {

// When the prompt may ask: every condition must hold.
struct RatePromptConditions {
    int daysUntilPrompt = 0;       // days since the first launch
    int eventsUntilPrompt = 0;     // significant events counted
    int launchesUntilPrompt = 0;   // launches of the game
};

struct RatePromptSettings {
    std::string appId;
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    std::string neverLabel;
    RatePromptConditions conditions;
    bool autoPrompt = false;   // ask by itself at launch when the conditions hold
};

enum class RateChoice { Rate, Later, Never };

class RatePrompt {
public:
    virtual ~RatePrompt() = default;

    virtual void configure(const RatePromptSettings& settings) = 0;
    virtual void setAutoPrompt(bool on) = 0;
    // The player rated this version or asked never to be asked again.
    virtual bool isRatedThisVersion() const = 0;
    virtual void incrementEvent() = 0;
    virtual bool conditionsMet() const = 0;
    // Opens the dialog with this title and message and the configured buttons.
    virtual void prompt(const std::string& title, const std::string& message) = 0;

    Signal<> onShown;
    Signal<RateChoice> onChosen;
};

}  // namespace zembra
