// The push badge shown on the more-games button: a push message stores it (the push helper
// keeps it in its own store), opening the more-games page clears it, and the badge check shows
// whatever is stored.
#pragma once

#include <string>

namespace zembra {

class PushBadge {
public:
    virtual ~PushBadge() = default;

    // The stored badge's text; empty when none is stored.
    virtual std::string storedBadge() const = 0;
    // Removes the stored badge (and flushes its store).
    virtual void clearStoredBadge() = 0;
};

}  // namespace zembra
