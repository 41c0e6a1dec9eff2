# The first play from the main menu opens the help pages for a newcomer: a close button at once,
# a play button on the last page, no corner buttons and no back key. Closing them ends the
# first-time flow for good: play then goes straight to the level map.
frames 300
tap root/gameClip/introScreen/introBtn
expect /shell/firstTimeUser true
tap root/gameClip/gameModeScreen/puzzleMode
expect "/analytics/count/Open Play Game" 1
expect /LevelData/currentLotMode "starting"
expect /shell/screens/helpScreen true
expect /shell/helpFrom "intro"
expect /LevelData/currentScreen "HelpScreen"
expect /shell/buttons/helpScreen ["right_arrow", "closeBtn"]
expect /shell/buttons/gameBG []
key back
expect /shell/screens/helpScreen true
# On to the last page, where play shows.
tap root/gameClip/helpScreen/right_arrow
advance 1100
tap root/gameClip/helpScreen/right_arrow
advance 1100
expect /shell/help/currentPage 3
expect /shell/buttons/helpScreen ["left_arrow", "closeBtn", "play_btn"]
tap root/gameClip/helpScreen/play_btn
expect /shell/screens/levelMapScreen true
expect /shell/firstTimeUser false
expect /stores/Zembra/firstTimeUser false
# Back to the menu and play again: the map, without the help pages.
key back
expect /shell/screens/gameModeScreen true
tap root/gameClip/gameModeScreen/puzzleMode
expect /shell/screens/helpScreen false
expect /shell/screens/levelMapScreen true
expect "/analytics/count/Open Play Game" 2
