# Installing the game and packaging it as a .deb. Debian keeps games in /usr/games and their
# data in /usr/share/games/NAME; the game finds its data from its own place (DataDir.cpp), so
# any prefix works. The icon is drawn at build time by the game's own art (tools/icon).
set(ZEMBRA_INSTALL_BINDIR "games" CACHE STRING "Where the zembra command goes, under the prefix")
set(ZEMBRA_INSTALL_GAMEDIR "lib/games/zembra" CACHE STRING "Where the game the command starts goes, under the prefix")
set(ZEMBRA_INSTALL_DATADIR "share/games/zembra" CACHE STRING "Where the level file goes, under the prefix")
set(ZEMBRA_APP_ID_DESKTOP "com.zembra.game")

# The game finds its data, and the command finds the game, from their own places.
file(RELATIVE_PATH zembra_data_from_bin /${ZEMBRA_INSTALL_GAMEDIR} /${ZEMBRA_INSTALL_DATADIR})
target_compile_definitions(zembra_app_lib PRIVATE ZEMBRA_DATA_FROM_BIN="${zembra_data_from_bin}")
file(RELATIVE_PATH zembra_game_from_bin /${ZEMBRA_INSTALL_BINDIR} /${ZEMBRA_INSTALL_GAMEDIR})
target_compile_definitions(zembra PRIVATE ZEMBRA_GAME_FROM_BIN="${zembra_game_from_bin}")

# The icon, at the usual sizes.
add_executable(zembra-icon ${CMAKE_SOURCE_DIR}/tools/icon/main.cpp ${CMAKE_SOURCE_DIR}/tools/icon/IconArt.cpp)
target_include_directories(zembra-icon PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(zembra-icon PRIVATE ${ZEMBRA_WARNINGS})
target_link_libraries(zembra-icon PRIVATE zembra_game zembra_platform_sdl)
set(ZEMBRA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(zembra_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(zembra_icon_files)
foreach(size IN LISTS ZEMBRA_ICON_SIZES)
  list(APPEND zembra_icon_files ${zembra_icon_dir}/${size}x${size}/zembra.png)
endforeach()
add_custom_command(OUTPUT ${zembra_icon_files}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zembra-icon> ${zembra_icon_dir}
  DEPENDS zembra-icon
  COMMENT "Drawing the icon")

# The man page and the package's changelog, compressed as Debian wants them.
string(TIMESTAMP ZEMBRA_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/zembra.6 ${CMAKE_BINARY_DIR}/packaging/zembra.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.zembra.game.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/com.zembra.game.metainfo.xml @ONLY)
string(TIMESTAMP zembra_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/changelog
  "zembra (${PROJECT_VERSION}) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n"
  " -- The Zembra developers <zembra@zembra.invalid>  ${zembra_changelog_date}\n")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/zembra.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/zembra.6 ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/zembra.6 ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(zembra_install_files ALL
  DEPENDS ${zembra_icon_files} ${CMAKE_BINARY_DIR}/packaging/zembra.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(TARGETS zembra RUNTIME DESTINATION ${ZEMBRA_INSTALL_BINDIR})
install(TARGETS zembra-game RUNTIME DESTINATION ${ZEMBRA_INSTALL_GAMEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/levelDataJSON_NEW.js DESTINATION ${ZEMBRA_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZEMBRA_APP_ID_DESKTOP}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZEMBRA_APP_ID_DESKTOP}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS ZEMBRA_ICON_SIZES)
  install(FILES ${zembra_icon_dir}/${size}x${size}/zembra.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${ZEMBRA_APP_ID_DESKTOP}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/zembra.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION share/doc/zembra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zembra developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "parking puzzle: drag a path from each car to its spot")
set(CPACK_PACKAGE_DESCRIPTION "Each level is a parking lot on a square grid. Drag a path from each
coloured car to the parking spot of its colour; cars that touch crash and the
level starts over. 140 levels, a valet for hints and a colour aid.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zembra developers <zembra@zembra.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn with the system's DejaVu fonts. libcurl and SDL_image are opened when first
# needed rather than linked, so the package names them itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libsdl2-image-2.0-0")
include(CPack)
