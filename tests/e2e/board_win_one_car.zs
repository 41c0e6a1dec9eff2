# levels: levels/one_car.js
# args: --level 1
# The red car drawn into its spot and let go parks; a second later the level is won: three
# stars, the moves left stored with the budget, and the next level open.
advance 100
expect /board/gameMoveCounter 3
expect /stores/Zembra/levelsCompleted/starting/1/locked true
cells 1 3 2 3 3 3 4 3
expect /board/gameMoveCounter 2
expect /board/cars/0/driving true
expect /board/cars/0/movePath/4 [5, 3]
advance 2600
expect /board/cars/0/targetReached true
expect /board/parked 1
advance 1000
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
expect /stores/Zembra/levelsCompleted/starting/0/moves 2
expect /stores/Zembra/levelsCompleted/starting/0/best_moves 3
expect /stores/Zembra/levelsCompleted/starting/1/locked false
