# args: --today 2027-01-05
# A code typed by hand (any case, look-alikes, spaces) is read and proven by the game itself: the
# least number of moves of level 1, then of level 140. The day is the one --today gives; its lot
# is made on request, proven, and no streak is counted without a win.
code "1a131 t0oz5 b"
expect /code/verdict "winnable"
expect /code/leastMoves 1
expect /code/code "1A131-T00Z5-B"
code 1KPTD-Z9MXG-4BZC0-RBBJ9-6JDAG-Z458K-3JP7Y-VZTZG-3
expect /code/leastMoves 6
expect /code/lot/gridSize 8
expect /daily/date "2027-01-05"
expect /daily/weekday "Tuesday"
expect /daily/lot null
expect /daily/streak 0
daily
expect /daily/lot/ok true
expect /daily/lot/date "2027-01-05"
expect /daily/lot/budget 4
