# args: --level 1
# The valet button in the second between the last car parking and the win: the level is already
# solved, so the press spends nothing, starts no replay, and the win comes on time.
advance 100
cells 4 5 4 4 4 3 4 2 3 2 2 2
wait /board/cars/PURPLE/targetReached true
tap root/gameClip/navigation/mc_valet
expect /LevelData/askValetCount 15
expect /shell/valetBar/phase "none"
wait /shell/screens/levelWin true 1100
expect /stores/Zembra/levelsCompleted/starting/1/locked false
