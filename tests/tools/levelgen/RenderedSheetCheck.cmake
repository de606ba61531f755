# Runs `levelgen sheet --render` into a fresh file and checks that a PNG of the expected size came out.
#   cmake -DLEVELGEN=... -DLEVELS=... -DASSETS=... -DOUT=... -DWIDTH=... -DHEIGHT=... -P RenderedSheetCheck.cmake
file(REMOVE ${OUT})
execute_process(
  COMMAND ${LEVELGEN} sheet --render ${LEVELS} --assets ${ASSETS} --out ${OUT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "levelgen sheet --render failed (${status})")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "levelgen sheet --render wrote no ${OUT}")
endif()

# The PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers at bytes 16 and 20.
file(READ ${OUT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG")
endif()
string(SUBSTRING "${header}" 32 8 widthHex)
string(SUBSTRING "${header}" 40 8 heightHex)
math(EXPR width "0x${widthHex}")
math(EXPR height "0x${heightHex}")
if(NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
  message(FATAL_ERROR "${OUT} is ${width}x${height}, expected ${WIDTH}x${HEIGHT}")
endif()
file(REMOVE ${OUT})
