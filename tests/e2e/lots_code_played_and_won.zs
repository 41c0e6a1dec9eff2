# A shared code (shipped level 1's) kept in the store of made lots, then played on the real board
# from its proof: its budget is the least number of moves, and its win keeps the lot's best result
# without touching the catalogue's progress. The win popup leads back to the main menu.
advance 100
editor load 1A131-T00Z5-B
editor prove
editor save
expect /stores/madeLots/lots/0/best 0
code 1A131-T00Z5-B play
advance 100
expect /shell/guestLot/kind "code"
expect /shell/guestLot/budget 1
expect /board/gameMoveCounter 1
expect /shell/screens/navigation true
cells 5 5 5 4 5 3 5 2 4 2 3 2 2 2
wait /board/cars/PURPLE/targetReached true
wait /shell/screens/levelWin true 1100
expect /shell/guestLot/won/moves 1
expect /stores/madeLots/lots/0/best 1
expect /stores/Zembra/levelsCompleted/starting/0/stars 0
expect /stores/Zembra/levelsCompleted/starting/1/locked true
expect /LevelData/currentLevelNum 1
tap root/gameClip/levelWin/mainMenu
advance 100
expect /shell/screens/gameModeScreen true
expect /shell/guestLot null
