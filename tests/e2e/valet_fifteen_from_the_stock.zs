# args: --level 1
# Fifteen valets from the stock on the shipped level 1, each replayed from the win popup. Every
# one reports ID_ROOKIE and is saved at once; from the 15th on ID_BIG_TIPPER is reported too.
# With one left the request still starts a replay and empties the stock; the next request opens
# the no-valets popup over the paused board, and its back button takes play up again.
advance 100
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 1
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 2
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 3
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 4
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 5
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 6
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 7
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 8
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 9
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 10
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 11
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 12
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 13
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
tap root/gameClip/navigation/mc_valet
expect /stores/Zembra/valetUsedCount 14
wait /shell/screens/levelWin true
tap root/gameClip/levelWin/resumeBtn
expect /LevelData/askValetCount 1
expect /shell/achievementsReported {"ID_ROOKIE": 14}
expect "/analytics/count/Use Valets" 14
expect "/analytics/last/Use Valets" {"level": 1}
# The last one.
tap root/gameClip/navigation/mc_valet
expect /LevelData/askValetCount 0
expect /stores/Zembra/askValetCount 0
expect /stores/Zembra/valetUsedCount 15
expect /shell/achievementsReported {"ID_ROOKIE": 15, "ID_BIG_TIPPER": 1}
expect /shell/valetBar/phase "in"
wait /shell/screens/levelWin true
expect /shell/valetBar/phase "none"
tap root/gameClip/levelWin/resumeBtn
# None left: the popup, and nothing spent or counted.
tap root/gameClip/navigation/mc_valet
expect /shell/screens/askStorePopUp true
expect /shell/buttons/askStorePopUp ["closeBtn", "storeBtn"]
expect /LevelData/pauseGameStatus true
expect /LevelData/InGame false
expect /LevelData/askValetCount 0
expect /stores/Zembra/valetUsedCount 15
expect "/analytics/count/Use Valets" 15
tap root/gameClip/askStorePopUp/closeBtn
expect /shell/screens/askStorePopUp false
expect /LevelData/pauseGameStatus false
expect /LevelData/InGame true
