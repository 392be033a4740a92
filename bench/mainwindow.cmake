# Going to a node among 20,000 siblings and presenting a node with 5,000 exits, in the real
# window (offscreen). Run: build/bench/mainwindow_bench
add_executable(mainwindow_bench ${CMAKE_CURRENT_LIST_DIR}/mainwindow/mainwindow_bench.cpp)
target_link_libraries(mainwindow_bench PRIVATE mainwindow benchmark::benchmark)
target_compile_definitions(mainwindow_bench PRIVATE TALVORA_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
set_target_properties(mainwindow_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
