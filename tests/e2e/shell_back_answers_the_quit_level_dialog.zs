# args: --level 1
# On the pause menu the back key asks to quit the level; pressed again it answers "No" and the
# level stays paused under its menu. Asked again, "Yes" opens the map with no dialog left over it.
advance 200
key back
expect /shell/screens/pauseMenu true
key back
expect /alerts/0/message "Are you sure you want to quit the level?"
key back
expect /alerts []
expect /shell/alertShown false
expect /shell/screens/pauseMenu true
expect /LevelData/pauseGameStatus true
key back
key back
expect /alerts []
key back
alert Yes
expect /alerts []
expect /shell/screens/levelMapScreen true
key back
expect /shell/screens/gameModeScreen true
