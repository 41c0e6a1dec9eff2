# The back key on the intro asks to quit once: pressed again while the question is open, it
# answers it ("No"), and never opens a second dialog over the first.
frames 300
expect /shell/screens/introScreen true
key back
expect /alerts/0/message "Are you sure you want to quit?"
key back
expect /alerts []
expect /shell/screens/introScreen true
key back
alert No
expect /alerts []
expect /shell/screens/introScreen true
