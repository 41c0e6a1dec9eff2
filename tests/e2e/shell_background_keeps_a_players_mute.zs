# args: --level 1
# Sound the player switched off stays off across a trip to the background; the level still
# waits under its pause menu. Sound that was on comes back when the app does.
advance 100
tap root/gameClip/hud/pauseBtn
tap root/gameClip/pauseMenu/muteBtn
expect /shell/muteStatus true
tap root/gameClip/pauseMenu/resumeBtn
deactivate
expect /shell/screens/pauseMenu true
expect /shell/pauseMuteStatus false
activate
expect /shell/muteStatus true
expect /LevelData/pauseGameStatus true
expect /shell/screens/pauseMenu true
# The player's own unmute, then a trip away: the sound comes back on return.
tap root/gameClip/pauseMenu/muteBtn
expect /shell/muteStatus false
deactivate
expect /shell/muteStatus true
expect /shell/pauseMuteStatus true
activate
expect /shell/muteStatus false
expect /LevelData/pauseGameStatus true
