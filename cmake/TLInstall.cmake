# Installing the game like a Linux game: the binary in bin/, its data in share/tubelinker/ (the launcher finds it
# beside the binary), a desktop entry, the icon at the icon theme's sizes and the AppStream metainfo. CPack
# makes a .deb of the same tree.
include(GNUInstallDirs)

set(TL_APP_ID org.tubelinker.Tubelinker)

install(TARGETS tubelinker_launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The generated art, fonts (with their licences), sounds and pages; the committed levels.
install(DIRECTORY ${TL_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tubelinker/assets)
install(DIRECTORY ${TL_LEVEL_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tubelinker/levels)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${TL_APP_ID}.metainfo.xml
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${TL_ICON_DIR}/${size}x${size}/tubelinker.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# cpack -G DEB in the build folder: tubelinker_<version>_<arch>.deb, installing under /usr.
set(CPACK_PACKAGE_NAME tubelinker)
set(CPACK_PACKAGE_VENDOR "Tubelinker")
set(CPACK_PACKAGE_CONTACT "Tubelinker developers <tubelinker@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzles about pipes, lines and loops")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer, SDL_image and SDL_ttf are opened at run time, so the library scan does not see them; without them the
# game would be silent, take no screenshots and show no text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
