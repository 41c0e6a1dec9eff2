# The backdrop's more-games button logs twice from the main menu (with its source, then
# without) and opens the page; from the settings it names the settings. The achievements
# button names the screen it was pressed on.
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
