// Text typed for the one field that asks for it: a real keyboard's characters, or the device's
// on-screen keyboard. A field starts listening while it is up and stops when it goes; only one
// listens at a time, so a second start takes over from the first. Between a start and a stop the
// platform hands over what is typed, and the game's own keys (mute, pause) stay quiet so a
// letter typed is never also a command. With nobody listening, typed text is dropped.
#pragma once

#include <functional>
#include <string>

namespace zembra {

class TextInput {
public:
    enum class Key { Erase, Enter };
    struct Listener {
        std::function<void(const std::string& text)> onText;   // UTF-8, a character or a paste
        std::function<void(Key key)> onKey;
    };

    virtual ~TextInput() = default;

    void start(Listener listener);
    void stop();
    bool active() const { return listening_; }

    // The platform's side: typed text and keys reach the field that listens.
    void type(const std::string& text);
    void press(Key key);

protected:
    // The platform starts and stops taking text (and showing an on-screen keyboard).
    virtual void begin() {}
    virtual void end() {}

private:
    Listener listener_;
    bool listening_ = false;
};

}  // namespace zembra
