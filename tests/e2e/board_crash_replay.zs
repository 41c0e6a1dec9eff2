# levels: levels/crash.js
# args: --level 1
# The red car drives into the green one standing across its lane: both are pushed apart for a
# second, then the level starts over with its full budget and every car back in place.
advance 100
cells 1 3 2 3 3 3 4 3
expect /board/gameMoveCounter 3
advance 600
expect /board/cars/0/movePath []
expect /board/cars/1/driving true
advance 1200
expect /board/gameMoveCounter 4
expect /board/cars/0/x 90
expect /board/cars/0/driving false
expect /board/cars/1/x 210
expect /board/cars/1/rotation 90
