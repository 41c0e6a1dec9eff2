# args: --level 1
# Sent to the background while the in-game help pages are up, the game comes back to those pages
# with the level still paused under them: no pause menu over the pages, no replay running unseen.
advance 200
tap root/gameClip/hud/pauseBtn
tap root/gameClip/pauseMenu/helpBtn
expect /shell/screens/helpScreen2 true
deactivate
activate
expect /shell/screens/pauseMenu false
expect /shell/screens/helpScreen2 true
expect /LevelData/pauseGameStatus true
# Their back button still leads to the level, which then plays on.
tap root/gameClip/helpScreen2/backBtn
expect /shell/screens/helpScreen2 false
expect /LevelData/pauseGameStatus false
cells 4 5 4 4 4 3 4 2 3 2 2 2
wait /shell/screens/levelWin true 6000
