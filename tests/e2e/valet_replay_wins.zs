# args: --level 1
# The runner's valet replays the stored solution of the shipped level 1 as a valet does, without
# spending one: the car sets off a second later, a touch meanwhile draws nothing, the car snaps
# into its spot facing left, and a second after it parks the level is won.
advance 100
valet
expect /LevelData/askValetCount 15
expect /board/gameMoveCounter 1
cells 5 5 5 4 5 3
expect /board/isDrawing false
expect /board/cars/PURPLE/movePath []
expect /board/cars/PURPLE/driving false
advance 1050
expect /board/cars/PURPLE/driving true
expect /board/gameMoveCounter 0
wait /board/cars/PURPLE/targetReached true
expect /board/cars/PURPLE/posGridX 2
expect /board/cars/PURPLE/posGridY 2
expect /board/cars/PURPLE/angle 2
expect /board/cars/PURPLE/rotation 180
expect /shell/screens/levelWin false
wait /shell/screens/levelWin true 1100
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
expect /stores/Zembra/levelsCompleted/starting/1/locked false
expect /LevelData/askValetCount 15
