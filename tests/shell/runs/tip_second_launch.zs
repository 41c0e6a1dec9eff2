# The next launch starts level 6 again: no tip, and the level's start is logged at once.
advance 100
expect /shell/screens/specialValet1BeginPopUp false
expect /shell/specialValet1 false
expect /analytics/names ["PlayCount", "Start Level 6"]
