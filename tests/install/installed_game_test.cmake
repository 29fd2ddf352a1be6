# The installed game: its files where Debian and a Linux desktop look for them, the installed
# program's --version, --check and errors, run as a player runs them, without a screen, and its
# manual page.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DVERSION=<x.y.z> -P installed_game_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(game share/games/quillmoor)
foreach(file games/quillmoor ${game}/parameters.par ${game}/README.txt ${game}/data/mon.myp
             ${game}/Styles/S1/Size.txt ${game}/pic/nill.bmp share/man/man6/quillmoor.6.gz
             share/doc/quillmoor/copyright share/doc/quillmoor/changelog.gz
             share/lintian/overrides/quillmoor
             share/applications/io.github.quillmoor.Quillmoor.desktop
             share/metainfo/io.github.quillmoor.Quillmoor.metainfo.xml share/mime/packages/quillmoor.xml
             share/icons/hicolor/48x48/apps/quillmoor.png
             share/icons/hicolor/128x128/apps/quillmoor.png share/icons/hicolor/256x256/apps/quillmoor.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Nothing of the game is left where the architecture's own files go, nor a program beside it.
foreach(stray lib bin games/Velm ${game}/Velm)
  if(EXISTS "${PREFIX}/${stray}")
    message(FATAL_ERROR "installed where it does not belong: ${stray}")
  endif()
endforeach()

# Runs the installed program with the arguments after expected_status; its output (standard
# output and errors) is left in run_output.
function(run expected_status)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${PREFIX}/games/quillmoor" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "${expected_status}")
    message(FATAL_ERROR "quillmoor ${ARGN}: status ${status}, ${expected_status} wanted\n${out}${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_output pattern)
  if(NOT run_output MATCHES "${pattern}")
    message(FATAL_ERROR "output does not match \"${pattern}\":\n${run_output}")
  endif()
endfunction()

run(0 --version)
expect_output("^Quillmoor ${VERSION}\n$")

# The installed default game, found by the installed program in share/games/quillmoor/.
run(0 --check)
expect_output("^parameters.par: read as Windows-1251\n${PREFIX}/${game}/: no problems found\n$")

# A copy of it with one picture gone.
file(COPY "${PREFIX}/${game}/" DESTINATION "${PREFIX}/my-game")
file(REMOVE "${PREFIX}/my-game/pic/select.bmp")
run(1 --check "${PREFIX}/my-game")
expect_output("^parameters.par: read as Windows-1251\npic/select.bmp: the selection marker is missing\n${PREFIX}/my-game/: 1 problem found\n$")

run(2 --game "${PREFIX}/no-such-game")
expect_output("there is no game folder")
run(2 --no-such-option)
expect_output("Unknown option 'no-such-option'")
run(2 --scale 9)
expect_output("--scale takes a number from 0.5 to 4, not '9'")
run(2 --computer 3)
expect_output("--computer takes 1, 2 or both, not '3'")
run(2 --computer 2 --level expert)
expect_output("--level takes easy, normal or hard, not 'expert'")
run(2 --pace 9000)
expect_output("--pace takes milliseconds from 0 to 5000, not '9000'")
run(2 --animation slow)
expect_output("--animation takes off, normal or fast, not 'slow'")
run(2 --computer-animation maybe)
expect_output("--computer-animation takes on or off, not 'maybe'")
# Loading a game takes one of its three forms, and a folder is not a save.
run(2 --continue --load "${PREFIX}/evening.qmsave")
expect_output("Give only one of --continue, --load FILE and a save file")
run(2 "${PREFIX}/my-game")
expect_output("is a folder, not a saved game; did you mean --game")
run(2 a.qmsave b.qmsave)
expect_output("Unexpected argument 'b.qmsave'")

# A copy of the game beside a copy of the program is the one it plays and checks.
file(COPY "${PREFIX}/${game}/" DESTINATION "${PREFIX}/portable")
file(COPY "${PREFIX}/games/quillmoor" DESTINATION "${PREFIX}/portable")
file(REMOVE "${PREFIX}/portable/pic/select.bmp")
execute_process(COMMAND "${PREFIX}/portable/quillmoor" --check RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out MATCHES "^parameters.par: read as Windows-1251\npic/select.bmp: [^\n]*\n${PREFIX}/portable/: 1 problem found\n$")
  message(FATAL_ERROR "the program beside a game did not check that game: status ${status}\n${out}${err}")
endif()

# The installed manual page renders without a warning of the formatter, and shows its sections.
set(man_page "${PREFIX}/share/man/man6/quillmoor.6.gz")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
          man --warnings -E UTF-8 -l -Tutf8 -Z "${man_page}"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "man -l ${man_page}: status ${status}\n${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80 man -l "${man_page}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(section NAME SYNOPSIS OPTIONS KEYS FILES)
  if(NOT out MATCHES "\n${section}\n")
    message(FATAL_ERROR "the manual page has no section ${section}")
  endif()
endforeach()
