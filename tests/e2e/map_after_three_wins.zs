# levels: levels/four_one_car.js
# args: --level 1
# Three levels won, then the back key on the level-complete popup opens the map: the road is
# drawn through entry 3 in red, the car stands 70 units past level 3 facing level 4, and the
# frontier is the current level. It is the first visit, so the hint shows and the map stays at
# its bottom. A tap on level 2 starts it.
advance 100
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 4000
tap root/gameClip/levelWin/nextBtn
advance 100
expect /board/gameMoveCounter 3
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 4000
tap root/gameClip/levelWin/nextBtn
advance 100
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 4000
key back
expect /shell/screens/levelMapScreen true
expect /map/P 4
expect /map/drawn [1, 2, 3]
expect /map/currentLevelNum 4
expect /map/car_mc/visible true
expect /map/car_mc/frame RED
expect /map/car_mc/x -90
expect /map/car_mc/y -353
expect /map/car_mc/rotation 180
expect /map/yellow_mc/visible false
expect /map/tapPopUp 2
expect /shell/showHelp false
expect /stores/Zembra/showHelp false
advance 1500
expect /map/container/x 0
expect /map/container/y -100
tap root/gameClip/levelMapScreen/container/level_2
advance 100
expect /shell/screens/levelMapScreen false
expect /board/gameMoveCounter 3
expect /LevelData/currentLevelNum 2
