# args: --play-code 1a131-t00z5-b
# Started with a code, the game proves it on its worker while the loading overlay is up, then
# starts on the lot with the proof's least moves as its budget; the splash never shows.
wait /shell/guestLot/kind "code" 5000
expect /shell/guestLot/key "1A131-T00Z5-B"
expect /shell/screens/splashScreen false
expect /shell/screens/loadingScreen false
expect /board/gameMoveCounter 1
valet
wait /shell/screens/levelWin true 5000
tap root/gameClip/levelWin/nextBtn
advance 100
expect /shell/screens/gameModeScreen true
