# Speed of the view control on a million-line program: load to FileLoaded,
# and the caret's GotoLine.
add_executable(bench_control ${CMAKE_CURRENT_LIST_DIR}/bench_control.cpp)
target_link_libraries(bench_control PRIVATE tarvimo_control benchmark::benchmark)
add_test(NAME bench_control COMMAND bench_control --benchmark_min_time=0.01)
