# The command-line program starts with the core libraries alone and leaves the window and the
# tactile graphics to the desktop module:
#   - none of the window's libraries (widgets, GUI, SVG, sound, joystick, speech, braille) is linked;
#   - a copy of the executable with no module beside it or in its library folder says so and
#     exits 1, where it would otherwise fail to start or crash.
#   cmake -DTALVORA=... -DWORK=folder -P check_lean_executable.cmake
execute_process(COMMAND ldd ${TALVORA} OUTPUT_VARIABLE linked RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${TALVORA} failed: ${linked}")
endif()
foreach(library Qt6Gui Qt6Widgets Qt6Svg libopenal libSDL2 libspeechd liblouis libX11)
  string(FIND "${linked}" "${library}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${TALVORA} links ${library}, which only the window needs:\n${linked}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
file(COPY ${TALVORA} DESTINATION ${WORK}/bin)
get_filename_component(name ${TALVORA} NAME)
execute_process(COMMAND ${WORK}/bin/${name} --tactile absent.osd -o ${WORK}/absent.svg
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${err}" "need the module libtalvora-desktop.so" at)
if(NOT rc EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "without its module: exit code ${rc}, expected 1 and a message\nstdout: ${out}\nstderr: ${err}")
endif()
