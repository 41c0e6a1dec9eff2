// What a screen asks of the stack of panels: any panel by its name shown (built if need be, on
// top of its layer), cleared, hidden or asked after. One of the shell's narrow hosts; the panel
// stack itself implements it, so a new popup needs nothing more of the shell than its name.
#pragma once

#include <memory>
#include <string>

namespace zembra {

class DisplayObject;

class PanelHost {
public:
    virtual ~PanelHost() = default;

    virtual bool hasScreen(const std::string& slotName) const = 0;
    virtual std::shared_ptr<DisplayObject> showScreen(const std::string& slotName) = 0;
    virtual void clearScreen(const std::string& slotName) = 0;
    virtual bool isScreenShown(const std::string& slotName) const = 0;
    virtual void setScreenVisible(const std::string& slotName, bool shown) = 0;
};

}  // namespace zembra
