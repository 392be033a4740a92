# Reader and writer benchmarks over a generated 100,000-node diagram (see reader_bench.cpp),
# the generator itself, and the probe that bench/measure_reader_memory.sh runs under
# /usr/bin/time -v for the model's memory per node.
add_executable(generate_diagram ${CMAKE_CURRENT_LIST_DIR}/generate_diagram.cpp)

add_executable(reader_bench ${CMAKE_CURRENT_LIST_DIR}/reader_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/generate_diagram.cpp)
target_compile_definitions(reader_bench PRIVATE TALVORA_GENERATOR_NO_MAIN)
target_include_directories(reader_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(reader_bench PRIVATE documents benchmark::benchmark)

add_executable(diagram_load_probe ${CMAKE_CURRENT_LIST_DIR}/load_probe.cpp)
target_link_libraries(diagram_load_probe PRIVATE documents)

# The model's build time for converted files, which bench/open_speed.sh runs on the largest
# corpus model.
add_executable(model_load_time ${CMAKE_CURRENT_LIST_DIR}/model_load_time.cpp)
target_link_libraries(model_load_time PRIVATE analysis documents)
