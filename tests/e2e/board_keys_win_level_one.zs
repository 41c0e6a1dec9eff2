# args: --level 1
# The first level won with the board's keys alone. The first arrow calls the cursor up on the
# car's head, the arrows roam, Enter picks the car up where the cursor is and the arrows lay its
# path a cell at a time; Escape drops that path without spending the move, and with nothing held
# it is the back key again. The spot, once reached, lets the car go.
advance 100
expect /cursor null
key left
expect /cursor [5, 5]
key left
expect /cursor [4, 5]
key enter
expect /board/isDrawing true
key up
key up
key up
expect /board/cars/PURPLE/movePath [[4, 5], [4, 4], [4, 3], [4, 2]]
expect /cursor [4, 2]
key escape
expect /board/isDrawing false
expect /board/cars/PURPLE/movePath []
expect /board/gameMoveCounter 1
expect /shell/screens/pauseMenu false
key escape
expect /shell/screens/pauseMenu true
expect /cursor null
key up
expect /cursor null
key p
expect /shell/screens/pauseMenu false
expect /cursor [4, 2]
key down
key down
key down
key enter
key up
key up
key up
key left
expect /board/cars/PURPLE/movePath [[4, 5], [4, 4], [4, 3], [4, 2], [3, 2], [2, 2]]
expect /board/cars/PURPLE/driving true
expect /board/gameMoveCounter 0
expect /cursor null
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
