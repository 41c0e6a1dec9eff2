# The backdrop's more-games button logs twice from the main menu (with its source, then
# without) and opens the page; from the settings it names the settings. The achievements
# button names the screen it was pressed on; on the level map, which covers the backdrop, the
# map's own button in that corner names the map.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameBG/moreGamesBtn
expect "/analytics/count/More Games" 2
expect /analytics/recent/1 {"name": "More Games", "params": {"Source": "Home Page Screen"}}
expect /analytics/recent/0 {"name": "More Games", "params": {}}
tap root/gameBG/achievementBtn
expect /analytics/recent/0 {"name": "Achievement", "params": {"Source": "Home Page Screen"}}
tap root/gameClip/gameModeScreen/setting
expect /analytics/recent/0 {"name": "Open Settings", "params": {}}
tap root/gameBG/moreGamesBtn
expect /analytics/recent/1 {"name": "More Games", "params": {"Source": "Settings Screen"}}
expect /analytics/recent/0 {"name": "More Games", "params": {}}
tap root/gameBG/achievementBtn
expect /analytics/recent/0 {"name": "Achievement", "params": {"Source": "Settings Screen"}}
expect "/analytics/count/More Games" 4
tap root/gameBG/backBtn
tap root/gameClip/gameModeScreen/puzzleMode
tap root/gameClip/helpScreen/closeBtn
expect /shell/screens/levelMapScreen true
tap root/gameClip/levelMapScreen/achievementBtn
expect /analytics/recent/0 {"name": "Achievement", "params": {"Source": "Level Selection Screen"}}
expect /analytics/count/Achievement 3
