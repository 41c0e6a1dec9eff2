# levels: levels/one_car.js
# args: --level 1
# The pause menu's help opens the in-game pages over the hidden level; their back button on page
# 2 shows the level again and play goes on at once, without the pause menu.
advance 200
tap root/gameClip/hud/pauseBtn
tap root/gameClip/pauseMenu/helpBtn
expect "/analytics/count/Open Pause How to Play" 1
expect /shell/screens/pauseMenu false
expect /shell/screens/helpScreen2 true
expect /LevelData/currentScreen "HelpScreen2"
expect /LevelData/pauseGameStatus true
expect /shell/buttons/helpScreen2 ["right_arrow", "backBtn"]
tap root/gameClip/helpScreen2/right_arrow
advance 1100
expect /shell/help/currentPage 2
tap root/gameClip/helpScreen2/backBtn
expect /shell/screens/helpScreen2 false
expect /shell/screens/pauseMenu false
expect /shell/screens/hud true
expect /LevelData/pauseGameStatus false
expect /board/gameMoveCounter 3
cells 1 3 2 3 3 3 4 3
wait /board/parked 1 4000
