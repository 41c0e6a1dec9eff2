# levels: levels/drawing.js
# args: --level 1
# A finger that jumps to a diagonal neighbour gets the cell between filled by the search, and
# the diagonal cell follows on the next frame; a jump three cells on is filled the same way.
# (`move` is in stage units: cell (c, r) is centred at 30 + 82.86 (c + 0.5), 240 + 82.86 (r + 0.5).)
advance 100
touch 1 1 2 2
expect /board/isDrawing true
expect /board/cars/RED/movePath [[1, 1], [2, 1]]
frames 1
expect /board/cars/RED/movePath [[1, 1], [2, 1], [2, 2]]
move 237 696
frames 2
expect /board/cars/RED/movePath [[1, 1], [2, 1], [2, 2], [2, 3], [2, 4], [2, 5]]
lift
expect /board/isDrawing false
expect /board/gameMoveCounter 8
