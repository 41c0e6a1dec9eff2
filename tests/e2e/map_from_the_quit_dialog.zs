# args: --level 1
# Quitting a level through the back key's dialog opens the map; its back button leaves at once,
# on the press, for the main menu.
advance 200
key back
expect /shell/screens/pauseMenu true
key back
alert Yes
expect /shell/screens/levelMapScreen true
expect /map/P 1
expect /map/car_mc/frame RED
expect /map/currentLevelNum 1
press 60 60
expect /shell/screens/levelMapScreen false
expect /shell/screens/gameModeScreen true
release 60 60
