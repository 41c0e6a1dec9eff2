# args: --today 2027-01-05 --daily
# Started on the day's lot, the game makes it on its worker and keeps its code for that date in
# the daily store, so the next start that day proves the kept code instead of making it again.
wait /shell/guestLot/kind "daily" 20000
expect /shell/guestLot/key "2027-01-05"
expect /shell/guestLot/budget 4
expect /shell/screens/splashScreen false
expect /stores/daily/lotOfTheDay/date "2027-01-05"
