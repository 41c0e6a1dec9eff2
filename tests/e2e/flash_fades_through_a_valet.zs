# levels: levels/quick_park.js
# args: --level 1
# A valet started while a replay's flash is fading sets the board up afresh; the flash still
# fades to its end and goes.
advance 500
tap root/gameClip/navigation/resetBtn
advance 100
valet
advance 600
expect /shell/screens/flashEffect false
