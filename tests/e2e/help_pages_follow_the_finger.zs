# The help pages follow a finger dragged across them, never past the first or last page; a slow
# release settles them on the page that shows more, a flick still turns one page from the page
# they rested on, and a tap does not nudge them.
frames 300
tap root/gameClip/introScreen/introBtn
tap root/gameClip/gameModeScreen/help
press 500 500
move 495 500
expect /shell/help/x 0
move 300 500
expect /shell/help {"screen": "helpScreen", "currentPage": 1, "sliding": false, "x": -200}
move 700 500
expect /shell/help/x 0
# Past half a page, slowly (no swipe): the next page.
move 150 500
advance 600
release 150 500
advance 50
expect /shell/help/currentPage 2
expect /shell/help/sliding true
expect /shell/buttons/helpScreen ["left_arrow", "right_arrow"]
advance 700
expect /shell/help {"screen": "helpScreen", "currentPage": 2, "sliding": false, "x": -640}
# Less than half: back to the same page.
press 200 500
move 400 500
expect /shell/help/x -440
advance 600
release 400 500
advance 400
expect /shell/help {"screen": "helpScreen", "currentPage": 2, "sliding": false, "x": -640}
# A flick past half a page turns one page, not two.
drag 500 500 300 500 100 500
advance 1100
expect /shell/help {"screen": "helpScreen", "currentPage": 3, "sliding": false, "x": -1280}
# The last page goes no further.
press 500 500
move 100 500
expect /shell/help/x -1280
release 100 500
advance 50
expect /shell/help/sliding false
