# The installed game: its files where a Linux desktop looks for them, and the installed
# launcher's --version, --check and errors, run as a player runs them, without a screen.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DVERSION=<x.y.z> -P installed_game_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

foreach(file bin/quillmoor lib/quillmoor/Velm lib/quillmoor/parameters.par lib/quillmoor/README.txt
             lib/quillmoor/data/mon.myp lib/quillmoor/Styles/S1/Size.txt lib/quillmoor/pic/nill.bmp
             share/applications/quillmoor.desktop share/mime/packages/quillmoor.xml
             share/icons/hicolor/48x48/apps/quillmoor.png
             share/icons/hicolor/128x128/apps/quillmoor.png share/icons/hicolor/256x256/apps/quillmoor.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Runs the installed launcher with the arguments after expected_status; its output (standard
# output and errors) is left in run_output.
function(run expected_status)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            "${PREFIX}/bin/quillmoor" ${ARGN}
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

# The installed default game, found beside the installed program.
run(0 --check)
expect_output("^${PREFIX}/lib/quillmoor/: no problems found\n$")

# A copy of it with one picture gone.
file(COPY "${PREFIX}/lib/quillmoor/" DESTINATION "${PREFIX}/my-game" PATTERN Velm EXCLUDE)
file(REMOVE "${PREFIX}/my-game/pic/select.bmp")
run(1 --check "${PREFIX}/my-game")
expect_output("^pic/select.bmp: the selection marker is missing\n${PREFIX}/my-game/: 1 problem found\n$")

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
# Loading a game takes one of its three forms, and a folder is not a save.
run(2 --continue --load "${PREFIX}/evening.qmsave")
expect_output("Give only one of --continue, --load FILE and a save file")
run(2 "${PREFIX}/my-game")
expect_output("is a folder, not a saved game; did you mean --game")
run(2 a.qmsave b.qmsave)
expect_output("Unexpected argument 'b.qmsave'")
