#include "runtime/services/TextInput.h"

#include <utility>

namespace zembra {

void TextInput::start(Listener listener) {
    const bool was = listening_;
    listener_ = std::move(listener);
    listening_ = true;
    if (!was) begin();
}

void TextInput::stop() {
    if (!listening_) return;
    listening_ = false;
    listener_ = {};
    end();
}

void TextInput::type(const std::string& text) {
    // A copy: the listener may stop the input, or start another, from inside.
    if (!listening_ || text.empty()) return;
    const auto onText = listener_.onText;
    if (onText) onText(text);
}

void TextInput::press(Key key) {
    if (!listening_) return;
    const auto onKey = listener_.onKey;
    if (onKey) onKey(key);
}

}  // namespace zembra
