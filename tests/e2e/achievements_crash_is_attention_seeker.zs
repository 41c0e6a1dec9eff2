# levels: levels/crash.js
# args: --level 1
# A new installation's table holds eleven entries not earned. A crash marks ID_ATTENTION_SEEKER
# in it, stores it and reports it.
expect /stores/zm_achievements/GLoggedIn false
expect /stores/zm_achievements/_offline_achievementArr ["", ["ID_ROOKIE", false], ["ID_ATTENTION_SEEKER", false], ["ID_BIG_TIPPER", false], ["ID_THE_GOOD_SAMARITAN", false], ["ID_NUT_CRACKER", false], ["ID_SUCCESSFUL", false], ["ID_FAMOUS", false], ["ID_RICH_AND_LAZY", false], ["ID_ARRIVED_LIKE_A_BOSS", false], ["ID_ACHIEVER", false], ["ID_IAM_LEGEND", false]]
advance 100
expect /stores/zm_achievements/GLoggedIn true
cells 1 3 2 3 3 3 4 3
wait /board/cars/GREEN/driving true
expect /stores/zm_achievements/_offline_achievementArr/2 ["ID_ATTENTION_SEEKER", true]
expect /shell/achievementEntriesUnlocked {"2": 1}
expect /achievements/unlockRequests {"ID_ATTENTION_SEEKER": 1}
expect /gameServices/unlocked ["ID_ATTENTION_SEEKER"]
