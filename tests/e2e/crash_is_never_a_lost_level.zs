# levels: levels/crash_and_a_stop.js
# args: --level 1
# The blue car stops off its spot while the red and green cars are being pushed apart by the
# last move's crash: no moves are left, but a crash always replays the level, never loses it.
advance 500
cells 1 6 2 6 3 6
cells 1 3 2 3 3 3 4 3
expect /board/gameMoveCounter 0
advance 1000
expect /shell/screens/levelLosePopUp false
advance 1500
expect /board/gameMoveCounter 2
expect /board/cars/2/posGridX 1
expect /shell/screens/levelLosePopUp false
