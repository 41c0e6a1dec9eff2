// The keys the board answers when a player lays paths without a pointer: the arrows move the
// cell cursor (or lay the held car's path a cell at a time), Enter picks a car up or lets it go,
// Escape drops the path being laid. Whoever owns the keyboard maps its keys to these.
#pragma once

namespace zembra {

enum class BoardKey { Up, Down, Left, Right, Enter, Escape };

}  // namespace zembra
