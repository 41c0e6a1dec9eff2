# Start-up ends on the splash at once; it plays 300 frames and hands over to the intro, whose
# play button opens the main menu; its play leads on through the first play's help to the level.
expect /shell/screens/splashScreen true
frames 299
expect /shell/screens/splashScreen true
expect /shell/screens/introScreen false
frames 1
expect /shell/screens/splashScreen false
expect /shell/screens/introScreen true
expect /LevelData/InGame false
tap root/gameClip/introScreen/introBtn
expect /shell/screens/introScreen false
expect /shell/screens/gameModeScreen true
tap root/gameClip/gameModeScreen/puzzleMode
expect /shell/screens/helpScreen true
tap root/gameClip/helpScreen/closeBtn
expect /shell/screens/levelMapScreen true
advance 1200
tap root/gameClip/levelMapScreen/container/level_1
expect /LevelData/InGame true
expect /LevelData/currentLevelNum 1
expect /board/parked 0
