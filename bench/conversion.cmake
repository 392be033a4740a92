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
