# The browser build (emcmake cmake; `make web`). The C libraries come from build/web-deps
# (scripts/web-deps.sh builds them from Debian's sources), linked by file path: the emscripten
# sysroot's SDL2 config and -lSDL2_* would pick emscripten's own ports, which download.
# wasm-ld knows no --as-needed (and a browser build loads no shared libraries anyway).
get_directory_property(zembra_link_options LINK_OPTIONS)
list(REMOVE_ITEM zembra_link_options "LINKER:--as-needed")
set_directory_properties(PROPERTIES LINK_OPTIONS "${zembra_link_options}")

set(ZEMBRA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The browser build's C libraries")
set(ZEMBRA_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(ZEMBRA_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "DejaVu fonts packed with the page")

foreach(lib SDL2 SDL2_ttf SDL2_mixer SDL2_image freetype)
  if(NOT EXISTS ${ZEMBRA_WEB_DEPS}/lib/lib${lib}.a)
    message(FATAL_ERROR "web: ${ZEMBRA_WEB_DEPS}/lib/lib${lib}.a is missing (run scripts/web-deps.sh)")
  endif()
endforeach()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${ZEMBRA_FONT_DIR}/${font})
    message(FATAL_ERROR "web: ${ZEMBRA_FONT_DIR}/${font} is missing (package fonts-dejavu-core)")
  endif()
endforeach()
find_program(ZEMBRA_PYFTSUBSET pyftsubset)
find_program(ZEMBRA_RSVG rsvg-convert)
if(NOT ZEMBRA_PYFTSUBSET)
  message(FATAL_ERROR "web: pyftsubset is missing (package fonttools)")
endif()
if(NOT ZEMBRA_RSVG)
  message(FATAL_ERROR "web: rsvg-convert is missing (package librsvg2-bin)")
endif()

# Exceptions are caught in the game (bad JSON, bad files), so they must work in the browser too.
# The page's compiler finds the coroutine library in its older place and warns about it at
# every coroutine; the solver's coroutines are written for both.
set(zembra_web_compile -fexceptions -Wno-deprecated-experimental-coroutine)
set(zembra_web_deps_target zembra_web_c_libs)
add_library(${zembra_web_deps_target} INTERFACE)
target_include_directories(${zembra_web_deps_target} SYSTEM INTERFACE
  ${ZEMBRA_WEB_DEPS}/include/SDL2 ${ZEMBRA_WEB_DEPS}/include)
target_link_libraries(${zembra_web_deps_target} INTERFACE
  ${ZEMBRA_WEB_DEPS}/lib/libSDL2_ttf.a ${ZEMBRA_WEB_DEPS}/lib/libfreetype.a
  ${ZEMBRA_WEB_DEPS}/lib/libSDL2_mixer.a ${ZEMBRA_WEB_DEPS}/lib/libSDL2_image.a
  ${ZEMBRA_WEB_DEPS}/lib/libSDL2.a)

# A layer from its folders, less the files that need what a browser does not have (threads,
# curl, ALSA, the desktop window's own start-up).
function(zembra_web_library name)
  cmake_parse_arguments(arg "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(d IN LISTS arg_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND sources ${s})
  endforeach()
  foreach(x IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${x}$")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated ${ZEMBRA_WEB_DEPS}/include)
  target_compile_options(${name} PRIVATE ${ZEMBRA_WARNINGS} ${zembra_web_compile})
endfunction()

zembra_web_library(zembra_runtime DIRS runtime)
# The game's libraries, from the desktop build's table; the web function takes the folders after DIRS.
function(zembra_web_game_library name)
  zembra_web_library(${name} DIRS ${ARGN})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/GameLibraries.cmake)
zembra_game_libraries(zembra_web_game_library)
zembra_web_library(zembra_platform_headless DIRS platform/headless)
target_link_libraries(zembra_platform_headless PUBLIC zembra_runtime)
zembra_web_library(zembra_platform_desktop DIRS platform/desktop
  EXCLUDE CurlHttpClient.cpp CurlReachability.cpp CurlLibrary.cpp WorkerThread.cpp DesktopPackagedFiles.cpp)
target_link_libraries(zembra_platform_desktop PUBLIC zembra_runtime zembra_platform_headless)
zembra_web_library(zembra_platform_sdl DIRS platform/sdl EXCLUDE QuietSoundErrors.cpp)
target_link_libraries(zembra_platform_sdl PUBLIC zembra_runtime ${zembra_web_deps_target})
zembra_web_library(zembra_platform_web DIRS platform/web)
target_link_libraries(zembra_platform_web PUBLIC zembra_platform_sdl zembra_platform_desktop)
zembra_web_library(zembra_app_lib DIRS app/lib EXCLUDE WindowApp.cpp App.cpp)
target_link_libraries(zembra_app_lib PUBLIC zembra_shell zembra_platform_headless zembra_platform_desktop zembra_platform_sdl)
target_compile_definitions(zembra_app_lib PRIVATE ZEMBRA_DATA_DIR_DEFAULT="/data")

set(page_dir ${CMAKE_SOURCE_DIR}/src/platform/web/page)
# The fonts as the page packs them: only the characters the game shows (its text is English:
# ASCII, Latin-1 for names, and the few marks of punctuation it uses), a twentieth of the whole.
set(ZEMBRA_WEB_FONT_CHARS "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2212,U+2218,U+FFFD"
  CACHE STRING "The characters the page's fonts keep")
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
set(web_font_files)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${web_fonts}/${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts}
    COMMAND ${ZEMBRA_PYFTSUBSET} ${ZEMBRA_FONT_DIR}/${font}.ttf --unicodes=${ZEMBRA_WEB_FONT_CHARS}
      --drop-tables+=FFTM --output-file=${web_fonts}/${font}.ttf
    DEPENDS ${ZEMBRA_FONT_DIR}/${font}.ttf
    COMMENT "Cutting ${font} to the game's characters" VERBATIM)
  list(APPEND web_font_files ${web_fonts}/${font}.ttf)
endforeach()
add_custom_target(zembra_web_fonts DEPENDS ${web_font_files})
add_executable(zembra_web ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp)
target_compile_options(zembra_web PRIVATE ${ZEMBRA_WARNINGS} ${zembra_web_compile})
target_link_libraries(zembra_web PRIVATE zembra_app_lib zembra_platform_web)
set_target_properties(zembra_web PROPERTIES OUTPUT_NAME zembra SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${ZEMBRA_WEB_OUT})
target_link_options(zembra_web PRIVATE
  -fexceptions -sDISABLE_EXCEPTION_CATCHING=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  # Debian's 3.1.6 minifies the page's HTML wrongly.
  -sMINIFY_HTML=0
  # The audio's resume-on-touch helper and what the page's script calls (a file, as the names
  # start with '$', which no shell or build tool passes on unharmed).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_dir}/library-funcs.json
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  "SHELL:--pre-js ${page_dir}/page.js"
  "SHELL:--shell-file ${page_dir}/index.html"
  # SHELL: keeps CMake from folding the repeated option into one.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/levelDataJSON_NEW.js@/data/levelDataJSON_NEW.js"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@/data/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@/data/fonts/DejaVuSans-Bold.ttf")
add_dependencies(zembra_web zembra_web_fonts)
set_property(TARGET zembra_web APPEND PROPERTY LINK_DEPENDS
  ${page_dir}/page.js ${page_dir}/index.html ${CMAKE_SOURCE_DIR}/data/levelDataJSON_NEW.js ${web_font_files}
  ${page_dir}/sw.js ${page_dir}/manifest.webmanifest ${page_dir}/icon.svg)
# The page is index.html beside the program's files, with its icons, its manifest and the
# service worker that keeps them for offline starts.
add_custom_command(TARGET zembra_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename ${ZEMBRA_WEB_OUT}/zembra.html ${ZEMBRA_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -DOUT=${ZEMBRA_WEB_OUT} -DPAGE_DIR=${page_dir} -DBACKDROP=\#1f242b
    -DRSVG=${ZEMBRA_RSVG} -P ${CMAKE_SOURCE_DIR}/cmake/WebPageFiles.cmake)
