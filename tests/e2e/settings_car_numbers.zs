# levels: levels/one_car.js
# The settings' car-number switch: each press flips it, logs its new state and saves; the boards
# built afterwards show or hide the numbers. The colour aid's switch sits beside it.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/setting
expect "/analytics/count/Open Settings" 1
expect /LevelData/currentScreen "SettingScreen"
expect /shell/buttons/setting ["toggleClip", "colourAidClip", "loginMc"]
expect /LevelData/carNumberStatus false
tap root/gameClip/setting/toggleClip
expect /analytics/recent/0/name "Add Car Numbers - ON"
expect /stores/Zembra/carNumberStatus true
tap root/gameClip/setting/toggleClip
expect /analytics/recent/0/name "Add Car Numbers - OFF"
expect /stores/Zembra/carNumberStatus false
tap root/gameClip/setting/toggleClip
expect /stores/Zembra/carNumberStatus true
tap root/gameClip/setting/colourAidClip
expect /analytics/recent/0/name "Colour Aid - ON"
expect /stores/Zembra/colourAidStatus true
# Home by the backdrop's back button, then into a level: numbers on the car and its spot.
tap root/gameBG/backBtn
expect /shell/screens/gameModeScreen true
tap root/gameClip/gameModeScreen/puzzleMode
tap root/gameClip/helpScreen/closeBtn
advance 1200
tap root/gameClip/levelMapScreen/container/level_1
expect /board/cars/RED/numbers true
expect /board/targets/RED/numbers true
# Off again from the settings (back there through the pause menu's main menu).
tap root/gameClip/hud/pauseBtn
tap root/gameClip/pauseMenu/menuBtn
tap root/gameClip/gameModeScreen/setting
expect /shell/screens/setting true
tap root/gameClip/setting/toggleClip
expect /stores/Zembra/carNumberStatus false
key back
expect /shell/screens/gameModeScreen true
tap root/gameClip/gameModeScreen/puzzleMode
advance 1200
tap root/gameClip/levelMapScreen/container/level_1
expect /board/cars/RED/numbers false
expect /board/targets/RED/numbers false
