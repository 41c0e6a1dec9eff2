# levels: levels/fifteen_one_car.js
# args: --level 8
# The rate button on the win popup. Offline it only shows the connectivity alert. The first
# press online gives 5 valets, ID_THE_GOOD_SAMARITAN and userRated, all saved, and opens the
# store page; the next press only opens the page again.
advance 100
net down
wait /shell/netConnectionAvailable false
cells 1 3 2 3 3 3 4 3
wait /shell/screens/levelWin true 5000
tap root/gameClip/levelWin/mc_rate/rateUsBtn
expect /alerts/0/title "Cannot Access Internet"
expect /LevelData/askValetCount 15
expect /LevelData/userRated false
expect /urlsOpened []
alert Ok
net up
wait /shell/netConnectionAvailable true
tap root/gameClip/levelWin/mc_rate/rateUsBtn
expect /alerts []
expect /LevelData/askValetCount 20
expect /stores/Zembra/askValetCount 20
expect /stores/Zembra/userRated true
expect /stores/zm_achievements/_offline_achievementArr/4 ["ID_THE_GOOD_SAMARITAN", true]
expect /achievements/unlockRequests {"ID_THE_GOOD_SAMARITAN": 1}
expect /urlsOpened ["market://details?id=com.zembra.game"]
tap root/gameClip/levelWin/mc_rate/rateUsBtn
expect /LevelData/askValetCount 20
expect /achievements/unlockRequests {"ID_THE_GOOD_SAMARITAN": 1}
expect /urlsOpened ["market://details?id=com.zembra.game", "market://details?id=com.zembra.game"]
expect "/analytics/count/RateThisApp" 3
