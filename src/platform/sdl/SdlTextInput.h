// Typed text on the desktop: SDL's text input runs only while a field listens (SDL starts it on
// its own at start-up, which this undoes), so an on-screen keyboard shows just then. The loop
// (SdlApp) hands over the text events, Backspace, Enter and Ctrl+V.
#pragma once

#include "runtime/services/TextInput.h"

namespace zembra {

class SdlTextInput : public TextInput {
public:
    SdlTextInput();

protected:
    void begin() override;
    void end() override;
};

}  // namespace zembra
