# levels: levels/one_car.js
# args: --level 1
# The pause button (and the back key, and the window losing focus) pause the level under the
# pause menu; resume takes it up again, so a paused level is never stuck.
advance 100
tap root/gameClip/hud/pauseBtn
expect /LevelData/pauseGameStatus true
expect /shell/screens/pauseMenu true
# The menu's sheet covers the board: a drag across it moves nothing.
drag 20 60 200 60 400 60
expect /board/gameMoveCounter 3
expect /LevelData/pauseGameStatus true
tap root/gameClip/pauseMenu/resumeBtn
expect /LevelData/pauseGameStatus false
expect /shell/screens/pauseMenu false
deactivate
expect /shell/screens/pauseMenu true
activate
tap root/gameClip/pauseMenu/resumeBtn
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
