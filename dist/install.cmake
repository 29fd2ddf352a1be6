# Installing the game as desktop software, and its Debian package.
#
# The program reads every file of its game from its own folder, so both go together under
# lib/quillmoor/; bin/quillmoor starts it from there. A desktop entry and an icon (drawn by
# tools/drawgame --icon) put the game in the desktop's menu, and the type of its save files lets
# a file manager open them with it. `cpack -G DEB` in the build folder makes the Debian package
# from the same rules.
set(QM_INSTALL_DIR lib/quillmoor)
if(TARGET Velm)
  install(TARGETS Velm RUNTIME DESTINATION ${QM_INSTALL_DIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/ DESTINATION ${QM_INSTALL_DIR})
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/quillmoor DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillmoor.desktop DESTINATION share/applications)
# The type of the save files (*.qmsave), which the desktop entry opens.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillmoor.xml DESTINATION share/mime/packages)
foreach(size 48 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}/quillmoor.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "Quillmoor")
set(CPACK_PACKAGE_CONTACT "Quillmoor developers <quillmoor@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player hot-seat tactical battle")
set(CPACK_PACKAGE_DESCRIPTION
    "Two people share one mouse: each owns a castle in a corner of an 18 by 16
board, buys creatures from a spell book with six resources, moves them and
strikes with them, and the game ends when a castle falls. Every game is a
folder of files (map, creatures, shop, window style, pictures) that players
can copy and change; quillmoor --check lists every mistake in such a folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by the libraries' own dependencies: the window system's plugin of Qt and the
# fonts the styles name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-urw-base35, fonts-dejavu-core")
include(CPack)

# Installs into a folder of the build and runs the installed program, as a player would.
add_test(NAME installed_game
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/installed-game
                 -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/tests/install/installed_game_test.cmake)
