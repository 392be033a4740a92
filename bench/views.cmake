# The graphical view of 5,000- and 10,000-node diagrams: export, transformation and display.
# Run: QT_QPA_PLATFORM=offscreen build/bench/graphical_bench
add_executable(graphical_bench ${CMAKE_CURRENT_LIST_DIR}/views/graphical_bench.cpp)
target_link_libraries(graphical_bench PRIVATE app views)
target_compile_definitions(graphical_bench PRIVATE TALVORA_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
set_target_properties(graphical_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
