# levels: levels/one_car.js
# args: --level 1
# The red car drawn into its spot and let go parks; a second later the level is won: three
# stars, the moves left stored with the budget, and the next level open.
advance 100
expect /board/gameMoveCounter 3
expect /board/targets/RED/posGridX 5
expect /stores/Zembra/levelsCompleted/starting/1/locked true
cells 1 3 2 3 3 3 4 3
expect /board/gameMoveCounter 2
expect /board/cars/RED/driving true
expect /board/cars/RED/movePath/4 [5, 3]
wait /board/cars/RED/targetReached true
expect /board/parked 1
expect /shell/screens/levelWin false
# The parked car's little hop of joy moves nothing for good and counts as no drive.
advance 150
expect /board/cars/RED/driving false
advance 500
expect /board/cars/RED/x 330
expect /board/cars/RED/y 210
wait /shell/screens/levelWin true 450
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
expect /stores/Zembra/levelsCompleted/starting/0/moves 2
expect /stores/Zembra/levelsCompleted/starting/0/best_moves 3
expect /stores/Zembra/levelsCompleted/starting/1/locked false
