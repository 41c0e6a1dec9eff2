// The one question the window's loop asks the game before it sleeps: how long could the game go
// without a frame? Zero while anything changes from frame to frame (an unpaused tween or delayed call, a
// playing clip, a frame listener, a completion waiting in the queue, a finger down); otherwise
// the time until the next timer fires, or infinity when only input can change anything.
#pragma once

#include "runtime/GameSession.h"

namespace zembra {

double msUntilWork(GameSession& session);

}  // namespace zembra
