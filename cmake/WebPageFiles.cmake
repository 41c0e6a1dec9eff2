# Run after the page is linked (cmake -P): the files beside it that make it an installable app
# that starts offline. Writes, into OUT: the manifest (with the backdrop's colour), the icons
# from the SVG, and the service worker with this build's file list and a version made from
# the files' contents, so a new build is a new worker and an unchanged one is not.
# Variables: OUT, PAGE_DIR, BACKDROP, RSVG (rsvg-convert).
cmake_minimum_required(VERSION 3.20)
foreach(var OUT PAGE_DIR BACKDROP RSVG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebPageFiles: ${var} not given")
  endif()
endforeach()

file(COPY_FILE ${PAGE_DIR}/icon.svg ${OUT}/icon.svg ONLY_IF_DIFFERENT)
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${OUT}/icon-${size}.png ${PAGE_DIR}/icon.svg
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "WebPageFiles: the ${size} px icon could not be made: ${err}")
  endif()
endforeach()
file(READ ${PAGE_DIR}/manifest.webmanifest manifest)
string(REPLACE "@BACKDROP@" "${BACKDROP}" manifest "${manifest}")
file(WRITE ${OUT}/manifest.webmanifest "${manifest}")

set(files index.html zembra.js zembra.wasm zembra.data manifest.webmanifest icon.svg icon-192.png icon-512.png)
set(listed "")
set(hashes "")
foreach(f IN LISTS files)
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "WebPageFiles: ${OUT}/${f} is missing")
  endif()
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}")
  string(APPEND listed "'${f}', ")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${PAGE_DIR}/sw.js worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
