# The scenario runner on the demo scene: a tap on the button counts, a tween runs and settles.
# args: --demo
expect /demo/clicks 0
tap demo/button
expect /demo/clicks 1
expect /demo/tweening true
wait /demo/tweening false 600
expect /demo/tweening false
tap demo/button
tap demo/button
expect /demo/clicks 3
dump demo/button
