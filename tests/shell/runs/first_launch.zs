# The player's first launch: splash, intro, play, level 1 won, then the app goes to the
# background and the system ends it there.
frames 300
expect /shell/levelFile "loaded"
expect /stores/Zembra/levelsCompleted/starting/1/locked true
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/puzzleMode
tap root/gameClip/helpScreen/closeBtn
advance 1200
tap root/gameClip/levelMapScreen/container/level_1
expect /LevelData/InGame true
cells 1 3 2 3 3 3 4 3
advance 4000
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
deactivate
