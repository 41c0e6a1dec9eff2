// The device back key being pressed. Its default action closes the app; a handler that deals
// with the key itself prevents that.
#pragma once

namespace zembra {

class BackKeyEvent {
public:
    void preventDefault() { defaultPrevented_ = true; }
    bool defaultPrevented() const { return defaultPrevented_; }

private:
    bool defaultPrevented_ = false;
};

}  // namespace zembra
