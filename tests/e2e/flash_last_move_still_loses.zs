# levels: levels/quick_park.js
# args: --level 1
# A replay starts the shell's half-second flash; the last move then parks the fast red car
# while the flash is still fading and the green car is still off its spot. The flash is the
# shell's, not the board's: the level is lost all the same.
advance 500
tap root/gameClip/navigation/resetBtn
cells 1 3 2 3 3 3
advance 300
expect /shell/screens/flashEffect true
advance 1500
expect /board/cars/0/targetReached true
expect /shell/screens/levelLosePopUp true
