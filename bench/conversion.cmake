# Converting and loading a generated XMI 1.2 model against xsltproc applying the same stylesheet
# (see conversion/conversion_bench.cpp); exits non-zero when a target is missed.
# Run: build/bench/conversion_bench [--classes=20000] [--runs=1]
add_executable(conversion_bench
  ${CMAKE_CURRENT_LIST_DIR}/conversion/conversion_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conversion/generate_xmi.cpp
)
target_link_libraries(conversion_bench PRIVATE analysis documents Qt6::Core)
target_compile_definitions(conversion_bench PRIVATE TALVORA_CONFIG_DIR="${CMAKE_SOURCE_DIR}/data/config")
set_target_properties(conversion_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# A further open of each file inside one process (the stylesheets already compiled), for the
# in-process column of bench/xmi_open_speed.sh. It needs no Google Benchmark.
# Run: build/bench/xmi_open_in_process build FILE... [--runs=3]
add_executable(xmi_open_in_process ${CMAKE_CURRENT_LIST_DIR}/xmi_open_in_process.cpp)
target_link_libraries(xmi_open_in_process PRIVATE app Qt6::Core)
set_target_properties(xmi_open_in_process PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
