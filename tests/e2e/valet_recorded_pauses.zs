# levels: levels/valet_pauses.js
# args: --level 2
# Level 2 of the fixture has two stored moves, red at 2.102 s and yellow (four points) at 4.15 s.
# The valet drives red a second in and yellow 1.648 s after that, once red has parked, and the
# bar counts each move down as its drive starts.
advance 100
valet
advance 1050
expect /board/gameMoveCounter 1
expect /board/cars/RED/driving true
advance 1400
expect /board/parked 1
expect /board/gameMoveCounter 1
expect /board/cars/YELLOW/driving false
advance 300
expect /board/gameMoveCounter 0
expect /board/cars/YELLOW/driving true
wait /shell/screens/levelWin true
expect /stores/Zembra/levelsCompleted/starting/1/stars 3
