// The keys the board answers from the keyboard: the cursor's arrows, Enter, Escape.
#pragma once

namespace zembra {

enum class BoardKey { Up, Down, Left, Right, Enter, Escape };

}  // namespace zembra
