# levels: levels/budget_zero.js
# args: --level 1
# A level without a move budget allows exactly one drive, and winning it stores one star.
advance 100
expect /board/gameMaxMoveCounter 0
cells 1 3 2 3 3 3 4 3
expect /board/gameMoveCounter 0
expect /board/cars/RED/driving true
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/0/stars 1
expect /stores/Zembra/levelsCompleted/starting/0/best_moves 0
expect /stores/Zembra/levelsCompleted/starting/1/locked false
