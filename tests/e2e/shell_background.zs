# args: --level 1
# Sent to the background during play, the level pauses and the sound goes quiet; back in front,
# the sound returns and the level waits paused for the player.
advance 100
expect /LevelData/InGame true
expect /LevelData/pauseGameStatus false
deactivate
expect /LevelData/pauseGameStatus true
expect /shell/muteStatus true
expect /shell/pauseMuteStatus true
activate
expect /shell/muteStatus false
expect /shell/pauseMuteStatus false
expect /LevelData/pauseGameStatus true
