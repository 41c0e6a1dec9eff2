# The help pages from the main menu's help button: no close or play button on any page, the
# backdrop's back button leads home and the back key does nothing. The arrows and swipes turn
# the pages over a second each, and a press or swipe while they slide is ignored.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/help
expect /shell/helpFrom "help"
expect "/analytics/last/Open How to Play" {"source": "Home Page Screen"}
expect /shell/buttons/gameBG ["backBtn"]
expect /shell/buttons/helpScreen ["right_arrow"]
expect /shell/help {"screen": "helpScreen", "currentPage": 1, "sliding": false, "x": 0}
# Page 1: a swipe to the right has no page to go to.
drag 150 500 300 500 450 500
expect /shell/help/sliding false
expect /shell/help/currentPage 1
# Two quick presses on the right arrow move one page.
tap root/gameClip/helpScreen/right_arrow
expect /shell/help/sliding true
tap root/gameClip/helpScreen/right_arrow
advance 1100
expect /shell/help {"screen": "helpScreen", "currentPage": 2, "sliding": false, "x": -640}
expect /shell/buttons/helpScreen ["left_arrow", "right_arrow"]
# A swipe to the left is the next page; on the last one there is no play button here.
drag 450 500 300 500 150 500
expect /shell/help/sliding true
drag 450 500 300 500 150 500
advance 1100
expect /shell/help {"screen": "helpScreen", "currentPage": 3, "sliding": false, "x": -1280}
expect /shell/buttons/helpScreen ["left_arrow"]
drag 450 500 300 500 150 500
expect /shell/help/currentPage 3
# The left arrow goes back a page; a swipe to the right another.
tap root/gameClip/helpScreen/left_arrow
advance 1100
drag 150 500 300 500 450 500
advance 1100
expect /shell/help {"screen": "helpScreen", "currentPage": 1, "sliding": false, "x": 0}
key back
expect /shell/screens/helpScreen true
tap root/gameBG/backBtn
expect /shell/screens/gameModeScreen true
expect /LevelData/currentScreen "GameModeScreen"
expect /shell/buttons/gameBG ["muteBtn", "achievementBtn", "moreGamesBtn"]
