# args: --level 6
# The board's keys do nothing a finger could not do: not under the valet tip that covers the
# level, not while the valet replays the level, and they come back with the level.
advance 100
expect /shell/screens/specialValet1BeginPopUp true
key up
key enter
expect /cursor null
expect /board/isDrawing false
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
key up
key enter
expect /cursor null
expect /board/isDrawing false
wait /shell/screens/levelWin true
