// The clipboard in the page: a copy goes to the browser's clipboard (which a page may write from
// a tap), a read asks the browser, which may ask the player first or refuse; the answer comes
// through the main-thread queue. When the browser gives nothing, the text the game copied last
// is given instead, so a code copied in the game can always be pasted back into it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/services/Clipboard.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class WebClipboard : public Clipboard {
public:
    static constexpr std::size_t MAX_TEXT = 4096;

    explicit WebClipboard(MainQueue& queue);
    ~WebClipboard() override;

    void setText(const std::string& text) override;
    void getText(std::function<void(const std::string& text)> done) override;

    // The browser's answer to read `id` (malloc'ed UTF-8, freed here).
    static void answered(int id, char* text);

private:
    MainQueue& queue_;
    std::string copied_;
    std::shared_ptr<std::map<int, std::function<void(const std::string&)>>> pending_;
};

}  // namespace zembra
