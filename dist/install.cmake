# Installing the game as desktop software, and its Debian package.
#
# Laid out where Debian keeps games: the program is games/quillmoor itself, and its default game
# (every file of game/) lies in share/games/quillmoor/, where the program looks when no game
# lies beside it (DefaultGameFolder). A manual page, a desktop entry with its AppStream
# metadata, an icon (drawn by tools/drawgame --icon) and the type of the save files come with
# it. `cpack -G DEB` in the build folder makes the Debian package from the same rules.
set(QM_GAME_INSTALL_DIR share/games/quillmoor)
set(QM_APP_ID io.github.quillmoor.Quillmoor)
set(QM_DOC_DIR share/doc/quillmoor)

if(TARGET Velm)
  # Installed as a target so that a stripped install (the package's) strips it, then named as
  # players call it.
  install(TARGETS Velm RUNTIME DESTINATION games)
  install(CODE [[
    file(RENAME "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/Velm" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/quillmoor")
  ]])
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/ DESTINATION ${QM_GAME_INSTALL_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${QM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${QM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The type of the save files (*.qmsave), which the desktop entry opens.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillmoor.xml DESTINATION share/mime/packages)
foreach(size 48 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}/quillmoor.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog go compressed, as Debian keeps them (gzip -9n: no name and
# no time inside, so a rebuild makes the same bytes). Made when CMake runs, so that installing
# needs nothing built but the program.
set(QM_COMPRESSED_DIR ${PROJECT_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${QM_COMPRESSED_DIR})
foreach(source quillmoor.6 debian/changelog)
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/${source}
                  OUTPUT_FILE ${QM_COMPRESSED_DIR}/${name}.gz RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress dist/${source}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${source})
endforeach()
# The changelog's newest entry must be the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^quillmoor \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/debian/changelog: its first entry is not version ${PROJECT_VERSION}: ${newest}")
endif()
install(FILES ${QM_COMPRESSED_DIR}/quillmoor.6.gz DESTINATION share/man/man6)
install(FILES ${QM_COMPRESSED_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${QM_DOC_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides DESTINATION share/lintian/overrides
        RENAME quillmoor)

set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "Quillmoor")
# Lintian wants a maintainer address whose host is a domain name with a dot in it (a bare
# host such as "invalid" is a bogus-mail-host error). quillmoor.example is reserved for
# examples and accepted: replace it with the real address of whoever publishes the package.
set(CPACK_PACKAGE_CONTACT "Quillmoor developers <maintainers@quillmoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player tactical battle, at one desk or over the network")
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
# Not found by the libraries' own dependencies: the window system's plugin of Qt, the fonts the
# styles name, and the broker's client, which the game loads only for a game through a broker.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-urw-base35, fonts-dejavu-core, libmosquitto1")
include(CPack)

# Installs into a folder of the build and runs the installed program, as a player would.
add_test(NAME installed_game
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/installed-game
                 -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/tests/install/installed_game_test.cmake)
