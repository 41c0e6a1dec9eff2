# levels: levels/drawing.js
# args: --level 1
# The green car's spot does not end the red car's path: it runs on across it.
# (`move` is in stage units: cell (c, r) is centred at 30 + 82.86 (c + 0.5), 240 + 82.86 (r + 0.5).)
advance 100
touch 1 1 1 2 2 2 3 2 4 2 5 2 6 2 6 1 5 1
expect /board/isDrawing true
expect /board/cars/RED/movePath/7 [6, 1]
expect /board/cars/RED/movePath/8 [5, 1]
move 403 364
frames 1
expect /board/cars/RED/movePath/9 [4, 1]
lift
