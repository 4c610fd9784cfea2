# Speed of the view control on a million-line program: load to FileLoaded,
# and the caret's GotoLine.
add_executable(bench_control ${CMAKE_CURRENT_LIST_DIR}/bench_control.cpp)
target_link_libraries(bench_control PRIVATE tarvimo_control benchmark::benchmark)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  target_compile_options(bench_control PRIVATE -O2)
endif()
add_test(NAME bench_control COMMAND bench_control --benchmark_min_time=0.01)
