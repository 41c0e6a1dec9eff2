# The lot editor step by step: pieces placed, a refused overlap, the proof's least moves become
# the budget, the lot is kept in the store of made lots with that budget, and a code loads back.
expect /editor/gridSize 7
editor grid 6
editor car RED 1 2 0
expect /editor/code null
editor spot RED 4 2 0
editor car BLUE 2 4 1
editor spot BLUE 2 0 3
editor obstacle 3 4 4 0
expect /editor/cars/1/color "BLUE"
expect /editor/obstacles/0/type 3
expect /editor/proof null
editor prove
expect /editor/proof/verdict "winnable"
expect /editor/budget 2
editor save
expect /stores/madeLots/lots/0/budget 2
editor remove 4 4
expect /editor/proof null
editor load 1A131-T00Z5-B
expect /editor/gridSize 6
expect /editor/cars/0/color "PURPLE"
expect /editor/code "1A131-T00Z5-B"
