# cmake -DLAUNCHER=... -DWORK=... -P SilentWithoutMixer.cmake
# Without SDL_mixer on the system the game still starts to its title menu and plays, silently, and says so once.
# The launcher is told to look for a library no system has (its test seam), so this runs where SDL_mixer is there.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TL_PRETEND_NO_MIXER=1
    ${LAUNCHER} --headless --data-dir ${WORK}/data --autoplay 1:0-2 --screenshot ${WORK}/after.png
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game without SDL_mixer exited with ${status}\n${out}${err}")
endif()
string(REGEX MATCHALL "[^\n]* ok\n" played "${out}")
list(LENGTH played levels)
if(NOT levels EQUAL 3)
  message(FATAL_ERROR "the game without SDL_mixer played ${levels} of 3 levels:\n${out}${err}")
endif()
string(REGEX MATCHALL "SDL_mixer could not be loaded" said "${err}")
list(LENGTH said times)
if(NOT times EQUAL 1)
  message(FATAL_ERROR "the missing SDL_mixer should be reported once, not ${times} times:\n${err}")
endif()
if(NOT EXISTS ${WORK}/after.png)
  message(FATAL_ERROR "no screenshot after the levels")
endif()
message(STATUS "without SDL_mixer: 3 levels played, one line said so")
