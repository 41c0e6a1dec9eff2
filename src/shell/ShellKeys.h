// The back key, activation and deactivation, as the shell answers them.
#pragma once

#include "runtime/GameContext.h"
#include "runtime/services/BackKeyEvent.h"

namespace zembra {

class QVR_Stage;

class ShellKeys {
public:
    explicit ShellKeys(QVR_Stage& shell);

    void handleKeys(BackKeyEvent& event);
    void handleActivate();
    void handleDeactivate();

private:
    QVR_Stage& shell_;
    GameContext& context_;
};

}  // namespace zembra
