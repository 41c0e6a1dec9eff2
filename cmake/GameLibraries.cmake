# The game folders as libraries, each linking only the ones below it: runtime <- art <- assets <-
# board <- solver <- lots <- screens/popups <- ads <- shell. A wrong-way include then fails to link (and the layering
# test names it). The desktop build and the web build both make them from this one table, each
# with its own library function: `make_library(name dir...)`.
macro(zembra_game_libraries make_library)
  cmake_language(CALL ${make_library} zembra_art art)
  target_link_libraries(zembra_art PUBLIC zembra_runtime)
  cmake_language(CALL ${make_library} zembra_assets assets)
  target_link_libraries(zembra_assets PUBLIC zembra_art)
  cmake_language(CALL ${make_library} zembra_board board)
  target_link_libraries(zembra_board PUBLIC zembra_assets)
  # The solver and the graded generator, shared with the level tool.
  cmake_language(CALL ${make_library} zembra_solver solver)
  target_link_libraries(zembra_solver PUBLIC zembra_board)
  if(TARGET Threads::Threads)
    target_link_libraries(zembra_solver PUBLIC Threads::Threads)
  endif()
  # Lots beyond the shipped ones: codes, the made lots, the lot of the day.
  cmake_language(CALL ${make_library} zembra_lots lots)
  target_link_libraries(zembra_lots PUBLIC zembra_solver)
  cmake_language(CALL ${make_library} zembra_screens screens popups)
  target_link_libraries(zembra_screens PUBLIC zembra_board zembra_lots)
  # The ads, the rewarded video and push sit beside the shell, which drives them.
  cmake_language(CALL ${make_library} zembra_ads ads)
  target_link_libraries(zembra_ads PUBLIC zembra_screens)
  cmake_language(CALL ${make_library} zembra_shell shell achievements utils)
  target_link_libraries(zembra_shell PUBLIC zembra_screens zembra_ads)
endmacro()
