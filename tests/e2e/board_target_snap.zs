# levels: levels/snap.js
# args: --level 1
# Reaching the spot snaps the path into both of its cells in the order entered: red comes in
# from behind, blue head first. After the snap the finger changes nothing.
# (`move` is in stage units: cell (c, r) is centred at 30 + 82.86 (c + 0.5), 240 + 82.86 (r + 0.5).)
advance 100
touch 1 1 2 1 3 1 4 1
expect /board/cars/RED/movePath [[1, 1], [2, 1], [3, 1], [4, 1], [5, 1]]
move 403 447
frames 2
expect /board/cars/RED/movePath [[1, 1], [2, 1], [3, 1], [4, 1], [5, 1]]
lift
expect /board/cars/RED/driving true
touch 1 3 2 3 3 3 4 3 5 3 5 4
expect /board/cars/BLUE/movePath [[1, 3], [2, 3], [3, 3], [4, 3], [5, 3], [5, 4], [5, 5]]
lift
wait /board/cars/RED/targetReached true
wait /board/cars/BLUE/targetReached true
