# levels: levels/one_car.js
# args: --level 1
# The pause menu by keys: its focus starts on resume; Escape asks to quit the level, and while
# the question is open nothing under it takes the focus or a press; answered "No", the focus is
# back on resume, and Enter there plays on.
advance 100
key p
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
