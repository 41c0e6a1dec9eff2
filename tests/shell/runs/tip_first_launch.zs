# The first start of level 6: the tip is up and saved as shown; the player quits without touching it.
advance 100
expect /shell/screens/specialValet1BeginPopUp true
expect /stores/Zembra/specialValet1PopUpShown true
