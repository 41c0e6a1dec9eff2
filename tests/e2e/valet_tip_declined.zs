# args: --level 6
# Declining the tip logs that, then the level start the shell held back; the level plays on as
# usual and a level change clears a tip still up, with its flag.
advance 100
tap root/gameClip/specialValet1BeginPopUp/closeBtn
expect /analytics/names ["Valet Tip-1 Start", "PlayCount", "Valet Tip-1 Closed", "Start Level 6"]
expect /shell/specialValet1 false
expect /shell/screens/specialValet1BeginPopUp false
expect /LevelData/pauseGameStatus false
expect /shell/buttons/navigation ["prevBtn", "resetBtn", "mc_valet"]
