# Levels 1 to 3 won from the splash with keys alone, in the shipped level file. Enter goes from
# the intro through the main menu; the first play's help leads on by Tab and Enter; the map's
# focus starts on level 1. In a level the board has the keys from the start: the first arrow
# calls up the cursor on a car, Enter picks it up where the cursor stands and the arrows lay its
# path; the level-complete popup's focus is on next, and Enter plays on.
frames 300
expect /focus root/gameClip/introScreen/introBtn
key enter
expect /focus root/gameClip/gameModeScreen/puzzleMode
key enter
expect /shell/screens/helpScreen true
key tab
expect /focus root/gameClip/helpScreen/closeBtn
key enter
expect /focus root/gameClip/levelMapScreen/container/level_1
advance 1200
key enter
advance 500
expect /LevelData/currentLevelNum 1
expect /focus null
# Level 1: the purple car, from its head at (4, 5) up and to the left into its spot.
key left
expect /cursor [5, 5]
key left
key enter
key up
key up
key up
key left
key left
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
expect /focus root/gameClip/levelWin/nextBtn
key enter
advance 500
expect /LevelData/currentLevelNum 2
# Level 2: red first; once it is parked the cursor waits on blue, which takes the road it left.
key up
expect /cursor [2, 1]
key enter
key right
key down
key down
key right
wait /board/parked 1
expect /cursor [5, 3]
key enter
key up
key up
key left
key left
key left
key left
key left
key up
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/1/stars 3
key enter
advance 500
expect /LevelData/currentLevelNum 3
# Level 3: round the obstacles by the top row.
key up
expect /cursor [5, 1]
key up
key enter
key left
key left
key left
key left
key down
key down
key right
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/2/stars 3
expect /focus root/gameClip/levelWin/nextBtn
