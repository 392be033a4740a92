# Reader and load passes over generated diagrams of 50,000 and 100,000 nodes; the program
# checks its own scaling and reader comparison and exits non-zero when they fail.
add_executable(analysis_bench
  ${CMAKE_CURRENT_LIST_DIR}/analysis/analysis_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis/diagramgenerator.cpp
)
target_link_libraries(analysis_bench PRIVATE analysis documents benchmark::benchmark)
