# A failed expectation ends the run with exit code 1 (this test passes when it does).
# args: --demo
tap demo/button
expect /demo/clicks 5
