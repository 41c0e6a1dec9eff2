# From the splash to a level with keys alone. Each screen's focus starts on its main action; Tab
# and Shift+Tab walk the controls a finger could press in reading order (the backdrop's buttons
# too) and wrap; the arrows move along a column; Enter, or Space, presses as a tap does.
frames 300
expect /shell/screens/introScreen true
expect /focus root/gameClip/introScreen/introBtn
# The first key only shows the ring where the focus is, so the main action is never skipped.
key tab
expect /focus root/gameClip/introScreen/introBtn
key tab
expect /focus root/gameClip/introScreen/loginMc
key tab
expect /focus root/gameBG/moreGamesBtn
key tab
expect /focus root/gameBG/muteBtn
key tab
expect /focus root/gameClip/introScreen/introBtn
key shift+tab
expect /focus root/gameBG/muteBtn
key enter
expect /shell/muteStatus true
key space
expect /shell/muteStatus false
key tab
key enter
expect /shell/screens/introScreen false
expect /shell/screens/gameModeScreen true
expect /focus root/gameClip/gameModeScreen/puzzleMode
key down
expect /focus root/gameClip/gameModeScreen/help
key down
expect /focus root/gameClip/gameModeScreen/store
key down
expect /focus root/gameClip/gameModeScreen/setting
key up
key up
key up
expect /focus root/gameClip/gameModeScreen/puzzleMode
# Escape stays the back key: the main menu leads back to the intro, where the focus starts over.
key escape
expect /shell/screens/introScreen true
expect /focus root/gameClip/introScreen/introBtn
key enter
key enter
# The first play shows the help first; its focus starts on the next page.
expect /shell/screens/helpScreen true
expect /focus root/gameClip/helpScreen/right_arrow
key enter
expect /shell/help/currentPage 2
key tab
expect /focus root/gameClip/helpScreen/closeBtn
key enter
expect /shell/screens/levelMapScreen true
expect /focus root/gameClip/levelMapScreen/container/level_1
advance 1200
key enter
expect /shell/screens/levelMapScreen false
expect /LevelData/InGame true
expect /LevelData/currentLevelNum 1
