# levels: levels/four_one_car.js
# args: --level 1
# The level-complete popup's focus starts on next, and Enter there starts the next level as its
# tap does. On the map the focus starts on the level the player is at and the arrows move it
# along the road, level by level (up climbs, down goes back), stopping at its ends; Enter starts
# the focused level.
advance 100
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 4000
expect /focus root/gameClip/levelWin/nextBtn
key enter
advance 100
expect /shell/screens/levelWin false
expect /LevelData/currentLevelNum 2
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 4000
key enter
advance 100
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 4000
key escape
expect /shell/screens/levelMapScreen true
advance 1500
expect /focus root/gameClip/levelMapScreen/container/level_4
key up
expect /focus root/gameClip/levelMapScreen/container/level_4
key down
expect /focus root/gameClip/levelMapScreen/container/level_3
key left
expect /focus root/gameClip/levelMapScreen/container/level_2
key down
key down
expect /focus root/gameClip/levelMapScreen/container/level_1
key up
expect /focus root/gameClip/levelMapScreen/container/level_2
key enter
advance 100
expect /shell/screens/levelMapScreen false
expect /LevelData/currentLevelNum 2
