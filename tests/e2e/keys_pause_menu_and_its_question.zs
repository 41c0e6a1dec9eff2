# levels: levels/one_car.js
# args: --level 1
# A level's focus starts on the board; Tab walks the bars' buttons and comes back round to the
# board. The pause button pressed by Enter opens the pause menu, whose focus starts on resume.
# Escape asks to quit the level, and while the question is open nothing under it takes the focus
# or a press; answered "No", the focus is back on resume, and Enter there plays on.
advance 100
expect /focus null
key tab
expect /focus root/gameClip/hud/pauseBtn
key tab
expect /focus root/gameClip/navigation/resetBtn
key tab
expect /focus root/gameClip/navigation/mc_valet
key tab
expect /focus null
key shift+tab
key shift+tab
key shift+tab
expect /focus root/gameClip/hud/pauseBtn
key enter
expect /shell/screens/pauseMenu true
expect /focus root/gameClip/pauseMenu/resumeBtn
key tab
expect /focus root/gameClip/pauseMenu/levelSelectionBtn
key escape
expect /alerts/0/message "Are you sure you want to quit the level?"
expect /focus null
key tab
key enter
expect /focus null
expect /shell/screens/pauseMenu true
expect /shell/screens/levelMapScreen false
alert No
expect /focus root/gameClip/pauseMenu/resumeBtn
key enter
expect /shell/screens/pauseMenu false
expect /LevelData/pauseGameStatus false
