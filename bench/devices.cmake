# The joystick manager's pump while idle, as a share of one core.
# Run: build/bench/joystick_idle [SECONDS]
add_executable(joystick_idle ${CMAKE_CURRENT_LIST_DIR}/devices/joystick_idle.cpp)
target_link_libraries(joystick_idle PRIVATE devices Qt6::Core PkgConfig::SDL2)
set_target_properties(joystick_idle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
