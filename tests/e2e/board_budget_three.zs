# levels: levels/budget_three.js
# args: --level 1
# With a budget of three the board takes no path after the third drive has started, and when
# that drive parks its car with the green one still out, the level is lost.
advance 100
cells 1 3 2 3
advance 1100
cells 2 3 3 3
advance 1100
cells 3 3 4 3
expect /board/gameMoveCounter 0
cells 1 6 2 6 3 6
expect /board/cars/1/driving false
expect /board/cars/1/movePath []
advance 1200
expect /board/cars/0/targetReached true
expect /board/parked 1
advance 2000
expect /stores/Zembra/levelsCompleted/starting/1/locked true
expect /stores/Zembra/levelsCompleted/starting/0/stars 0
