# The requests start-up sends are answered by the script's first lines, as a network answers
# after the request; a push message's badge reaches the menu's more-games button.
http http://games.zembra.invalid/games/init 200 {"result": {"interstitial_freq": 2}}
http http://push.zembra.invalid/android_devices/add 200 ok
advance 100
expect /shell/ads/configAnswer read
expect /shell/ads/interstitialFrequency 2
expect /shell/push/registrationsSent 1
push {"badge": 4}
expect /shell/push/badge "4"
expect /stores/gcmSO/badgeNumber "4"
# Data that is not JSON arrives as none and leaves the badge.
push {badge
expect /shell/push/badge "4"
