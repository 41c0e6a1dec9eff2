// The desktop clipboard through SDL: text in and out at once. The window must exist first.
#pragma once

#include "runtime/services/Clipboard.h"

namespace zembra {

class SdlClipboard : public Clipboard {
public:
    // Pasted text beyond this is cut: nothing the game reads from it is longer.
    static constexpr std::size_t MAX_TEXT = 4096;

    void setText(const std::string& text) override;
    void getText(std::function<void(const std::string& text)> done) override;
};

}  // namespace zembra
