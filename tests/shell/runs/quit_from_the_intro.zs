# The player wins level 1, goes home and quits from the intro: "Yes" ends the game there.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/puzzleMode
tap root/gameClip/helpScreen/closeBtn
advance 1200
tap root/gameClip/levelMapScreen/container/level_1
cells 1 3 2 3 3 3 4 3
advance 4000
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
tap root/gameClip/levelWin/mainMenu
key back
expect /shell/screens/introScreen true
key back
alert Yes
# Never reached: the game has ended.
expect /shell/screens/introScreen false
