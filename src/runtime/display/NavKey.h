// The keys that move and use the keyboard's focus, as every platform names them to the game.
#pragma once

namespace zembra {

enum class NavKey { Tab, BackTab, Up, Down, Left, Right, Enter, Space, Escape };

}  // namespace zembra
