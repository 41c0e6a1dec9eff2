// The system clipboard, for text only: a lot's code is copied out of the game and pasted in.
// Reading may have to ask the user or the browser first, so the text comes back through a
// callback (at once where the platform can answer at once); text longer than the caller's limit
// is the caller's to cut.
#pragma once

#include <functional>
#include <string>

namespace zembra {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    // The clipboard's text, or empty when it holds none or may not be read.
    virtual void getText(std::function<void(const std::string& text)> done) = 0;
};

}  // namespace zembra
