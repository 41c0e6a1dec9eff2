# levels: levels/crash.js
# args: --level 1
# The red car drives into the green one standing across its lane: both are pushed apart for a
# second, then the level starts over with its full budget and every car back in place.
advance 100
cells 1 3 2 3 3 3 4 3
expect /board/gameMoveCounter 3
wait /board/cars/GREEN/driving true
expect /board/cars/RED/movePath []
wait /board/gameMoveCounter 4 1500
expect /board/cars/RED/x 90
expect /board/cars/RED/driving false
expect /board/cars/GREEN/x 210
expect /board/cars/GREEN/rotation 90
