# levels: levels/drawing.js
# args: --level 1
# Going back onto the third point of a six-point path cuts it there.
# (`move` is in stage units: cell (c, r) is centred at 30 + 82.86 (c + 0.5), 240 + 82.86 (r + 0.5).)
advance 100
touch 1 1 1 2 2 2 3 2 3 3 2 3
expect /board/cars/RED/movePath [[1, 1], [1, 2], [2, 2], [3, 2], [3, 3], [2, 3]]
move 237 447
frames 1
expect /board/cars/RED/movePath [[1, 1], [1, 2], [2, 2]]
lift
