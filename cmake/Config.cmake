# Outside accounts and server hosts are build-time values, never literals in game code.
# Defaults are placeholders on reserved .invalid hosts; tests point them at loopback.
set(ZEMBRA_MAKER_HOST "http://games.zembra.invalid" CACHE STRING "Maker's server (configuration endpoint, share service, more games)")
set(ZEMBRA_PUSH_HOST "http://push.zembra.invalid" CACHE STRING "Maker's push server")
set(ZEMBRA_REACHABILITY_URL "http://games.zembra.invalid/" CACHE STRING "Address probed for network reachability")
set(ZEMBRA_APP_ID "com.zembra.game" CACHE STRING "The app's package name (store page, share links)")
# Ad units: 32 lower-case hexadecimal characters each, one pair for phones and one for tablets.
set(ZEMBRA_PHONE_BANNER_UNIT "00000000000000000000000000000001" CACHE STRING "Banner ad unit on phones")
set(ZEMBRA_PHONE_INTERSTITIAL_UNIT "00000000000000000000000000000002" CACHE STRING "Interstitial ad unit on phones")
set(ZEMBRA_TABLET_BANNER_UNIT "00000000000000000000000000000003" CACHE STRING "Banner ad unit on tablets")
set(ZEMBRA_TABLET_INTERSTITIAL_UNIT "00000000000000000000000000000004" CACHE STRING "Interstitial ad unit on tablets")
# Rewarded video: the app is a three-letter prefix and 18 hexadecimal digits, the zone a
# two-letter prefix and 18 hexadecimal digits (lower case).
set(ZEMBRA_VIDEO_APP_ID "app000000000000000001" CACHE STRING "Rewarded-video application identifier")
set(ZEMBRA_VIDEO_ZONE_ID "vz000000000000000001" CACHE STRING "Rewarded-video zone")
set(ZEMBRA_ANALYTICS_KEY "ZEMBRA0PLACEHOLDER00" CACHE STRING "Analytics session key (20 upper-case letters and digits)")
set(ZEMBRA_PUSH_SENDER_ID "000000000000" CACHE STRING "Push sender number")
set(ZEMBRA_PUSH_GAME_ID "0" CACHE STRING "The game's number on the push server")
set(ZEMBRA_RATE_APP_ID "100001" CACHE STRING "Rate-prompt application identifier (six decimal digits)")
# Game-services achievement identifiers: 18 letters and digits each, issued by the platform's console.
set(ZEMBRA_ACH_ROOKIE "ZEMBRAACH000000001" CACHE STRING "Game-services identifier of ID_ROOKIE")
set(ZEMBRA_ACH_ATTENTION_SEEKER "ZEMBRAACH000000002" CACHE STRING "Game-services identifier of ID_ATTENTION_SEEKER")
set(ZEMBRA_ACH_BIG_TIPPER "ZEMBRAACH000000003" CACHE STRING "Game-services identifier of ID_BIG_TIPPER")
set(ZEMBRA_ACH_THE_GOOD_SAMARITAN "ZEMBRAACH000000004" CACHE STRING "Game-services identifier of ID_THE_GOOD_SAMARITAN")
set(ZEMBRA_ACH_NUT_CRACKER "ZEMBRAACH000000005" CACHE STRING "Game-services identifier of ID_NUT_CRACKER")
set(ZEMBRA_ACH_SUCCESSFUL "ZEMBRAACH000000006" CACHE STRING "Game-services identifier of ID_SUCCESSFUL")
set(ZEMBRA_ACH_FAMOUS "ZEMBRAACH000000007" CACHE STRING "Game-services identifier of ID_FAMOUS")
set(ZEMBRA_ACH_RICH_AND_LAZY "ZEMBRAACH000000008" CACHE STRING "Game-services identifier of ID_RICH_AND_LAZY")
set(ZEMBRA_ACH_ARRIVED_LIKE_A_BOSS "ZEMBRAACH000000009" CACHE STRING "Game-services identifier of ID_ARRIVED_LIKE_A_BOSS")
set(ZEMBRA_ACH_ACHIEVER "ZEMBRAACH000000010" CACHE STRING "Game-services identifier of ID_ACHIEVER")
set(ZEMBRA_ACH_IAM_LEGEND "ZEMBRAACH000000011" CACHE STRING "Game-services identifier of ID_IAM_LEGEND")

# A build folder whose cache still holds an earlier placeholder of the wrong form takes the new one.
foreach(pair "VIDEO_APP_ID=video-app-placeholder=app000000000000000001"
             "VIDEO_ZONE_ID=video-zone-placeholder=vz000000000000000001"
             "RATE_APP_ID=com.zembra.game=100001")
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 old)
  list(GET parts 2 new)
  if("${ZEMBRA_${name}}" STREQUAL "${old}")
    get_property(doc CACHE ZEMBRA_${name} PROPERTY HELPSTRING)
    set(ZEMBRA_${name} "${new}" CACHE STRING "${doc}" FORCE)
  endif()
endforeach()

# A value of the wrong form would only show once the real service refused it: stop here instead.
# (CMake's expressions have no counted repeats, so the length is checked apart.)
function(zembra_check_form var pattern length what)
  string(LENGTH "${${var}}" actual)
  if(NOT "${${var}}" MATCHES "${pattern}" OR (length GREATER 0 AND NOT actual EQUAL length))
    message(FATAL_ERROR "${var} is \"${${var}}\"; it must be ${what}")
  endif()
endfunction()
foreach(unit PHONE_BANNER_UNIT PHONE_INTERSTITIAL_UNIT TABLET_BANNER_UNIT TABLET_INTERSTITIAL_UNIT)
  zembra_check_form(ZEMBRA_${unit} "^[0-9a-f]+$" 32 "32 lower-case hexadecimal characters")
endforeach()
zembra_check_form(ZEMBRA_VIDEO_APP_ID "^[a-z][a-z][a-z][0-9a-f]+$" 21
  "a three-letter lower-case prefix and 18 lower-case hexadecimal digits")
zembra_check_form(ZEMBRA_VIDEO_ZONE_ID "^[a-z][a-z][0-9a-f]+$" 20
  "a two-letter lower-case prefix and 18 lower-case hexadecimal digits")
zembra_check_form(ZEMBRA_ANALYTICS_KEY "^[A-Z0-9]+$" 20 "20 upper-case letters and digits")
zembra_check_form(ZEMBRA_RATE_APP_ID "^[0-9]+$" 6 "six decimal digits")
zembra_check_form(ZEMBRA_PUSH_SENDER_ID "^[0-9]+$" 12 "12 decimal digits")
zembra_check_form(ZEMBRA_PUSH_GAME_ID "^[0-9]+$" 0 "a decimal number")

configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
