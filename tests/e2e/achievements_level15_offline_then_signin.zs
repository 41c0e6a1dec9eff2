# levels: levels/fifteen_one_car.js
# args: --level 15
# Level 15 won offline and signed out: its entry is marked and stored, nothing is reported. Back
# online, the achievements button signs in and opens the view without a second press, and the
# level map's set-up reports every earned achievement to the game services.
advance 100
net down
signin out
wait /shell/netConnectionAvailable false
wait /achievements/GLoggedIn false
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 5000
expect /stores/zm_achievements/_offline_achievementArr/5 ["ID_NUT_CRACKER", true]
expect /achievements/earned ["ID_NUT_CRACKER"]
expect /achievements/unlockRequests {}
expect /gameServices/unlocked []
# Offline the button only tells the player, and signs nobody in.
tap root/gameClip/levelWin/achievementButton
expect /alerts/0/title "Cannot Access Internet"
expect /achievements/joyStick false
alert Ok
net up
wait /shell/netConnectionAvailable true
tap root/gameClip/levelWin/achievementButton
wait /gameServices/achievementsViewsShown 1
expect /achievements/GLoggedIn true
expect /stores/zm_achievements/GLoggedIn true
expect /gameServices/unlocked []
# The map's set-up replays the table.
key back
wait /shell/screens/levelMapScreen true
expect /achievements/unlockRequests {"ID_NUT_CRACKER": 1}
expect /gameServices/unlocked ["ID_NUT_CRACKER"]
