# levels: levels/one_car.js
# args: --level 1
# A tap on a car leaves it where it is and costs no move; a drive spends one.
advance 100
cells 1 3
advance 1000
expect /board/gameMoveCounter 3
expect /board/cars/RED/driving false
expect /board/cars/RED/x 90
cells 1 3 2 3
expect /board/gameMoveCounter 2
wait /board/cars/RED/driving false
expect /board/cars/RED/x 150
expect /board/cars/RED/posGridX 1
