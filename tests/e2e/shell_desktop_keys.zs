# levels: levels/one_car.js
# args: --level 1
# The desktop keys do what their buttons do: P and Space pause and resume the level under the
# pause menu, M switches the sound, C the colour aid, which shows on the pieces at once and is
# saved with the other settings.
advance 100
key p
expect /LevelData/pauseGameStatus true
expect /shell/screens/pauseMenu true
key space
expect /LevelData/pauseGameStatus false
expect /shell/screens/pauseMenu false
key m
expect /shell/muteStatus true
key m
expect /shell/muteStatus false
expect /stores/Zembra/colourAidStatus false
expect /shell/colourAidStatus false
key c
expect /shell/colourAidStatus true
expect /stores/Zembra/colourAidStatus true
cells 1 3 2 3 3 3 4 3
advance 4000
expect /stores/Zembra/levelsCompleted/starting/0/stars 3
