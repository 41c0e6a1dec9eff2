// The full-screen switch without a screen: it records the requests and keeps the resulting
// mode, and can be told to refuse immersive mode to exercise the fallback.
#pragma once

#include <memory>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Immersive.h"

namespace zembra {

class HeadlessImmersive : public Immersive {
public:
    explicit HeadlessImmersive(std::shared_ptr<CallRecorder> recorder);

    bool setImmersive(bool on) override;
    void setInteractiveFullScreen() override;

    void setSupported(bool on) { supported_ = on; }
    bool isImmersive() const { return immersive_; }
    bool isInteractiveFullScreen() const { return interactive_; }

private:
    std::shared_ptr<CallRecorder> recorder_;
    bool supported_ = true;
    bool immersive_ = false;
    bool interactive_ = false;
};

}  // namespace zembra
