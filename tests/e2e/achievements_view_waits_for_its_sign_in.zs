# levels: levels/one_car.js
# args: --level 1
# The achievements button while signed out: a failed sign-in opens nothing and forgets that the
# view was asked for; a good one opens it without a second press.
advance 100
signin out
wait /achievements/GLoggedIn false
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 5000
signin fail
tap root/gameClip/levelWin/achievementButton
frames 2
expect /achievements/joyStick false
expect /achievements/GLoggedIn false
expect /gameServices/achievementsViewsShown 0
signin ok
tap root/gameClip/levelWin/achievementButton
wait /gameServices/achievementsViewsShown 1
expect /achievements/GLoggedIn true
# Signed in, the button opens the view at once.
tap root/gameClip/levelWin/achievementButton
expect /gameServices/achievementsViewsShown 2
expect "/analytics/count/Achievement" 3
