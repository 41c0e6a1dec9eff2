# levels: levels/budget_three.js
# args: --level 1
# With a budget of three the board takes no path after the third drive has started, and when
# that drive parks its car with the green one still out, the level is lost.
advance 100
cells 1 3 2 3
wait /board/cars/RED/driving false
cells 2 3 3 3
wait /board/cars/RED/driving false
cells 3 3 4 3
expect /board/gameMoveCounter 0
cells 1 6 2 6 3 6
expect /board/cars/GREEN/driving false
expect /board/cars/GREEN/movePath []
wait /board/cars/RED/targetReached true
expect /board/parked 1
wait /shell/screens/levelLosePopUp true
expect /shell/screens/levelWin false
expect /stores/Zembra/levelsCompleted/starting/1/locked true
expect /stores/Zembra/levelsCompleted/starting/0/stars 0
