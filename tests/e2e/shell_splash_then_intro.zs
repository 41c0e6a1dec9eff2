# Start-up ends on the splash at once; it plays 300 frames and hands over to the intro, whose
# play button starts the player's level.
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
expect /LevelData/InGame true
expect /LevelData/currentLevelNum 1
expect /board/parked 0
