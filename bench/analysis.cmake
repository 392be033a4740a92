# Reader and load passes over generated diagrams of 50,000 and 100,000 nodes; the program
# checks its own scaling and reader comparison and exits non-zero when they fail.
add_executable(analysis_bench
  ${CMAKE_CURRENT_LIST_DIR}/analysis/analysis_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis/diagramgenerator.cpp
)
target_link_libraries(analysis_bench PRIVATE analysis documents benchmark::benchmark)

# The orientation aids: the shortest path across a 100,000-node diagram and the neighbour
# list of a node with 5,000 exits, against their targets.
add_executable(orientation_bench
  ${CMAKE_CURRENT_LIST_DIR}/analysis/orientation_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis/diagramgenerator.cpp
)
target_link_libraries(orientation_bench PRIVATE analysis documents mainwindow)
