# "Test" plays the editor's lot on the real board, proving it first when it is not yet proven;
# every way off that board (the back key's quit question, the win popup's buttons and its back
# key) comes back to the editor with the lot as it was. The code field opened from the editor
# goes back to the editor, the editor back to the menu.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/lotEditor
editor load 1A131-T00Z5-B
tap root/gameClip/lotEditorScreen/testBtn
wait /shell/guestLot/kind "test"
expect /shell/guestLot/budget 1
expect /shell/screens/lotEditorScreen false
advance 500
key back
advance 300
expect /shell/screens/pauseMenu true
key back
advance 300
alert Yes
advance 500
expect /shell/screens/lotEditorScreen true
expect /shell/guestLot null
expect /editor/code "1A131-T00Z5-B"
expect /editor/budget 1
# Proven now: the test starts at once, and a win's popup leads back too.
tap root/gameClip/lotEditorScreen/testBtn
expect /shell/guestLot/kind "test"
advance 500
valet
wait /shell/screens/levelWin true 20000
tap root/gameClip/levelWin/mainMenu
advance 100
expect /shell/screens/lotEditorScreen true
tap root/gameClip/lotEditorScreen/testBtn
advance 500
valet
wait /shell/screens/levelWin true 20000
key back
advance 100
expect /shell/screens/lotEditorScreen true
expect /LevelData/currentLevelNum 1
tap root/gameClip/lotEditorScreen/codeBtn
expect /shell/screens/codeFieldScreen true
key back
advance 100
expect /shell/screens/lotEditorScreen true
key back
advance 100
expect /shell/screens/gameModeScreen true
