# Speed of the core: processing a million-line program, colouring lines.
add_executable(bench_core ${CMAKE_CURRENT_LIST_DIR}/bench_core.cpp)
target_link_libraries(bench_core PRIVATE tarvimo_core benchmark::benchmark)
add_test(NAME bench_core COMMAND bench_core)
