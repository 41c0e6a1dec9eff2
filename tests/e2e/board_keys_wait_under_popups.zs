# args: --level 6
# The board's keys do nothing a finger could not do: not under the valet tip that covers the
# level, not while the valet replays the level, and they come back with the level. (Only arrows
# here: Enter the board does not take may press a control that has the focus.)
advance 100
expect /shell/screens/specialValet1BeginPopUp true
key left
expect /cursor null
tap root/gameClip/specialValet1BeginPopUp/closeBtn
advance 100
key up
expect /cursor [3, 4]
key enter
key right
expect /board/cars/PURPLE/movePath [[3, 4], [4, 4]]
# The replay sets the level up afresh: the path being laid goes with it, unspent.
valet
expect /board/isDrawing false
expect /board/cars/PURPLE/movePath []
key left
expect /cursor null
wait /shell/screens/levelWin true
