# levels: levels/one_car.js
# args: --level 1
# Offline, the pause menu's links show one connectivity alert: a second request while it is open
# is dropped, not queued. "Ok" closes it and the next request shows it again; so does going to
# the background, which closes it.
advance 100
net down
wait /shell/netConnectionAvailable false
tap root/gameClip/hud/pauseBtn
wait /shell/screens/pauseMenu true
tap root/gameClip/pauseMenu/facebookBtn
expect /alerts [{"title": "Cannot Access Internet", "message": "Please check your internet connection and try again", "buttons": ["Ok"]}]
expect /shell/alertShown true
tap root/gameClip/pauseMenu/twitterBtn
expect /alerts [{"title": "Cannot Access Internet", "message": "Please check your internet connection and try again", "buttons": ["Ok"]}]
alert Ok
expect /alerts []
expect /shell/alertShown false
tap root/gameClip/pauseMenu/moreGamesBtn
expect /alerts/0/title "Cannot Access Internet"
deactivate
expect /alerts []
expect /shell/alertShown false
activate
wait /shell/screens/pauseMenu true
tap root/gameClip/pauseMenu/twitterBtn
expect /alerts/0/title "Cannot Access Internet"
expect /urlsOpened []
# Back online the links open, each query value encoded.
alert Ok
net up
wait /shell/netConnectionAvailable true
tap root/gameClip/pauseMenu/facebookBtn
tap root/gameClip/pauseMenu/twitterBtn
expect /urlsOpened ["http://games.zembra.invalid/appsharer/index.php?appID=com.zembra.game&feed=FB&source=android", "http://games.zembra.invalid/appsharer/index.php?appID=com.zembra.game&feed=Tweet&source=android"]
