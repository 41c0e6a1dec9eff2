# levels: levels/drawing.js
# args: --level 1
# Sweeping across the block in one frame ends the path just before it, and no later frame
# gets past it.
advance 100
touch 1 1 2 1 5 1
frames 3
expect /board/cars/RED/movePath [[1, 1], [2, 1]]
lift
