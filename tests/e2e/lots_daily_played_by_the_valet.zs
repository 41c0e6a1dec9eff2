# args: --today 2027-01-05
# The day's lot played on the real board: the valet parks it from the proof's solution within
# the proven budget, and the win starts a streak kept in the daily store. Replay from the win
# popup plays the same lot again; the back key then brings the pause menu, whose map button leads on.
advance 100
expect /daily/streak 0
daily play
advance 100
expect /shell/guestLot/kind "daily"
expect /shell/guestLot/key "2027-01-05"
expect /board/gameMoveCounter 4
valet
wait /shell/screens/levelWin true 30000
expect /daily/streak 1
expect /daily/lastSolved "2027-01-05"
expect /stores/Zembra/levelsCompleted/starting/1/locked true
tap root/gameClip/levelWin/resumeBtn
advance 100
expect /shell/guestLot/key "2027-01-05"
expect /board/gameMoveCounter 4
key back
advance 100
expect /shell/screens/pauseMenu true
tap root/gameClip/pauseMenu/levelSelectionBtn
advance 100
expect /shell/screens/levelMapScreen true
expect /shell/guestLot null
