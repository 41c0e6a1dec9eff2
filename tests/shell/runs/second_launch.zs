# The next launch on the same device: level 2 is open before anything is played, and play
# takes the player on from the level last saved.
advance 100
expect /shell/savedStateRead true
expect /LevelData/levelsCompleted/starting/1/locked false
expect /LevelData/levelsCompleted/starting/0/stars 3
expect /LevelData/currentLevelNum 1
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/puzzleMode
# Only the first play shows the help pages.
expect /shell/screens/levelMapScreen true
advance 1200
tap root/gameClip/levelMapScreen/container/level_1
expect /LevelData/InGame true
expect /board/parked 0
