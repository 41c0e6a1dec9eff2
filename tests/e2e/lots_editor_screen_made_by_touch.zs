# A lot made by touch on the editor screen: from the menu, a 6 x 6 lot with two cars and their
# spots placed by taps on cells (a car's spot comes next, then the next colour's car), proven
# off the frame loop, its code copied, then pasted into the code field, proven again there and
# played and won on the board. A mistyped code is refused on screen with the command line's words.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/lotEditor
expect /shell/screens/lotEditorScreen true
expect /editor/screen/tool "car"
tap root/gameClip/lotEditorScreen/gridLess
expect /editor/gridSize 6
# The board is 440 units square from (100, 140): a 6 x 6 cell is 73.3 units.
press 210 323
release 210 323
expect /editor/cars/0 {"color": "RED", "x": 1, "y": 2, "angle": 0}
expect /editor/screen/tool "spot"
press 430 323
release 430 323
expect /editor/spots/0 {"color": "RED", "x": 4, "y": 2, "angle": 0}
expect /editor/screen/colour "BLUE"
press 283 470
release 283 470
press 283 177
release 283 177
expect /editor/cars/1/color "BLUE"
expect /editor/spots/1/y 0
expect /editor/code "186D2-0D040-0GDV"
tap root/gameClip/lotEditorScreen/proveBtn
expect /editor/screen/proving true
wait /editor/screen/proving false
expect /editor/proof/verdict "winnable"
expect /editor/budget 2
expect /editor/screen/message "Proven: it can be won in 2 moves, so that is its budget."
tap root/gameClip/lotEditorScreen/copyBtn
expect /clipboard "186D2-0D040-0GDV"
tap root/gameClip/lotEditorScreen/saveBtn
expect /stores/madeLots/lots/0 {"code": "186D2-0D040-0GDV", "budget": 2, "best": 0}
# A tap on a placed piece turns it, and the verdict goes with the lot it was of.
press 430 323
release 430 323
expect /editor/spots/0/angle 1
expect /editor/proof null
expect /editor/screen/message "Tap a colour and a piece, then a cell of the lot. Tap a placed piece to turn it."
# The kept lot opens again from the list, as it was saved.
tap root/gameClip/lotEditorScreen/madeLotsBtn
expect /madeLotsScreen {"page": 1, "pages": 1, "codes": ["186D2-0D040-0GDV"]}
tap root/gameClip/madeLotsScreen/lot_0
expect /shell/screens/lotEditorScreen true
expect /editor/spots/0/angle 0
expect /editor/code "186D2-0D040-0GDV"

# The code field from the menu, typed by hand with a slip, then the copied code pasted.
key back
advance 100
expect /shell/screens/gameModeScreen true
tap root/gameClip/gameModeScreen/codeField
expect /shell/screens/codeFieldScreen true
type 186d2-0d040-0gdw{enter}
expect /codeField/verdict "refused"
expect /codeField/message "The code is refused: the code's check does not match: a character is wrong or missing."
expect /codeField/playable false
tap root/gameClip/codeFieldScreen/clearBtn
expect /codeField/text ""
# The field's own keys, for a screen without a keyboard.
tap root/gameClip/codeFieldScreen/key_1
tap root/gameClip/codeFieldScreen/key_A
tap root/gameClip/codeFieldScreen/key_erase
tap root/gameClip/codeFieldScreen/key_-
expect /codeField/text "1-"
tap root/gameClip/codeFieldScreen/clearBtn
tap root/gameClip/codeFieldScreen/pasteBtn
expect /codeField/text "186D2-0D040-0GDV"
tap root/gameClip/codeFieldScreen/proveBtn
wait /codeField/verdict "winnable"
expect /codeField/message "Proven: it can be won in 2 moves."
tap root/gameClip/codeFieldScreen/playBtn
advance 100
expect /shell/guestLot/kind "code"
expect /shell/guestLot/key "186D2-0D040-0GDV"
expect /shell/guestLot/budget 2
valet
wait /shell/screens/levelWin true 20000
expect /shell/guestLot/won/moves 2
expect /stores/madeLots/lots/0/best 2
tap root/gameClip/levelWin/mainMenu
advance 100
expect /shell/screens/gameModeScreen true
# Its best is kept in the list; the cross takes it out of the store.
tap root/gameClip/gameModeScreen/lotEditor
tap root/gameClip/lotEditorScreen/madeLotsBtn
tap root/gameClip/madeLotsScreen/remove_0
expect /madeLotsScreen/codes []
expect /stores/madeLots/lots []
key back
advance 100
expect /shell/screens/lotEditorScreen true
