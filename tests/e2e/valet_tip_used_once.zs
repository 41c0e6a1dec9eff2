# args: --level 6
# The first start of level 6 shows the valet tip, saves that it was shown and holds back the
# level's start event. Its free demonstration spends and counts nothing, wins nothing, and ends
# with the level back at its start under the end popup.
advance 100
expect /shell/screens/specialValet1BeginPopUp true
expect /shell/specialValet1 true
expect /stores/Zembra/specialValet1PopUpShown true
expect /analytics/names ["Valet Tip-1 Start", "PlayCount"]
expect /shell/buttons/specialValet1BeginPopUp ["closeBtn", "valetClip"]
tap root/gameClip/specialValet1BeginPopUp/valetClip
expect /shell/screens/specialValet1BeginPopUp false
expect /shell/specialValet1 false
expect /analytics/names ["Valet Tip-1 Start", "PlayCount", "Free valet-1 used"]
expect /shell/valetBar/phase "in"
wait /shell/screens/specialValetEndPopUp true 30000
expect /board/parked 0
expect /board/gameMoveCounter 3
expect /LevelData/askValetCount 15
expect /stores/Zembra/valetUsedCount 0
expect /stores/Zembra/levelsCompleted/starting/5/stars 0
expect /stores/Zembra/levelsCompleted/starting/6/locked true
# No "Use Valets", no level start, no achievement.
expect /analytics/names ["Valet Tip-1 Start", "PlayCount", "Free valet-1 used"]
expect /shell/achievementsReported {}
tap root/gameClip/specialValetEndPopUp/ok_btn
expect /shell/screens/specialValetEndPopUp false
advance 2000
expect /shell/screens/levelWin false
# Replaying the level does not bring the tip back.
tap root/gameClip/navigation/resetBtn
expect /shell/screens/specialValet1BeginPopUp false
