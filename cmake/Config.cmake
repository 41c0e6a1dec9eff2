# Outside accounts and server hosts are build-time values, never literals in game code.
# Defaults are placeholders on reserved .invalid hosts; tests point them at loopback.
set(ZEMBRA_MAKER_HOST "http://games.zembra.invalid" CACHE STRING "Maker's server (configuration endpoint, share service, more games)")
set(ZEMBRA_PUSH_HOST "http://push.zembra.invalid" CACHE STRING "Maker's push server")
set(ZEMBRA_REACHABILITY_URL "http://games.zembra.invalid/" CACHE STRING "Address probed for network reachability")
set(ZEMBRA_STORE_URI "market://details?id=com.zembra.game" CACHE STRING "Store page of the game")
set(ZEMBRA_APP_ID "com.zembra.game" CACHE STRING "Application identifier")
# Ad units: 32 lower-case hexadecimal characters each, one pair for phones and one for tablets.
set(ZEMBRA_PHONE_BANNER_UNIT "00000000000000000000000000000001" CACHE STRING "Banner ad unit on phones")
set(ZEMBRA_PHONE_INTERSTITIAL_UNIT "00000000000000000000000000000002" CACHE STRING "Interstitial ad unit on phones")
set(ZEMBRA_TABLET_BANNER_UNIT "00000000000000000000000000000003" CACHE STRING "Banner ad unit on tablets")
set(ZEMBRA_TABLET_INTERSTITIAL_UNIT "00000000000000000000000000000004" CACHE STRING "Interstitial ad unit on tablets")
set(ZEMBRA_VIDEO_APP_ID "video-app-placeholder" CACHE STRING "Rewarded-video application identifier")
set(ZEMBRA_VIDEO_ZONE_ID "video-zone-placeholder" CACHE STRING "Rewarded-video zone")
set(ZEMBRA_ANALYTICS_KEY "ZEMBRA0PLACEHOLDER00" CACHE STRING "Analytics session key (20 upper-case letters and digits)")
set(ZEMBRA_PUSH_SENDER_ID "000000000000" CACHE STRING "Push sender number")
set(ZEMBRA_PUSH_GAME_ID "0" CACHE STRING "The game's number on the push server")
set(ZEMBRA_RATE_APP_ID "com.zembra.game" CACHE STRING "Rate-prompt application identifier")
set(ZEMBRA_ACHIEVEMENT_PREFIX "ach-placeholder-" CACHE STRING "Prefix of the game-services achievement identifiers")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
