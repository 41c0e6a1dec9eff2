# args: --level 2
# The valet bar slides in over a second, holds, and is held where it is while the level is paused;
# the level's end clears it at once.
advance 100
tap root/gameClip/navigation/mc_valet
expect /shell/valetBar/phase "in"
advance 500
expect /shell/valetBar/phase "in"
tap root/gameClip/hud/pauseBtn
expect /shell/screens/pauseMenu true
advance 2000
expect /shell/valetBar/phase "in"
tap root/gameClip/pauseMenu/resumeBtn
wait /shell/valetBar/phase "hold" 600
expect /shell/valetBar/y 830
wait /shell/screens/levelWin true
expect /shell/valetBar/phase "none"
expect /shell/screens/valetBar false
