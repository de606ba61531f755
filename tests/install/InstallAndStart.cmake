# cmake -DBUILD_DIR=... -DPREFIX=... -DBUILD_LAUNCHER=... -DAPP_ID=... -P InstallAndStart.cmake
file(REMOVE_RECURSE ${PREFIX})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

foreach(installed
    bin/tubelinker
    share/tubelinker/assets/sheet_b_0.png
    share/tubelinker/assets/fonts/TitilliumWeb-Regular.ttf
    share/tubelinker/assets/pages/privacy.html
    share/tubelinker/levels/mapsreg.mdata
    share/tubelinker/levels/mapsdat
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/16x16/apps/tubelinker.png
    share/icons/hicolor/256x256/apps/tubelinker.png)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

# Runs a launcher to the title menu and saves its picture; a normal start prints nothing.
function(shoot launcher name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=TL_ASSET_DIR --unset=TL_LEVEL_DIR
      ${launcher} --headless --data-dir ${PREFIX}/data-${name} --frames 120 --screenshot ${PREFIX}/${name}.png
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the game exited with ${status}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "${name}: the game printed at a normal start:\n${out}${err}")
  endif()
  if(NOT EXISTS ${PREFIX}/${name}.png)
    message(FATAL_ERROR "${name}: no screenshot")
  endif()
endfunction()

shoot(${PREFIX}/bin/tubelinker installed)
shoot(${BUILD_LAUNCHER} build)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PREFIX}/installed.png ${PREFIX}/build.png
  RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "the installed game's title menu differs from the build's: compare ${PREFIX}/installed.png "
                      "with ${PREFIX}/build.png")
endif()
message(STATUS "installed into ${PREFIX}; the installed game starts to the title menu as the build's does")
