# Speed of the core: processing a million-line program, colouring lines.
add_executable(bench_core ${CMAKE_CURRENT_LIST_DIR}/bench_core.cpp)
target_link_libraries(bench_core PRIVATE tarvimo_core benchmark::benchmark)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  target_compile_options(bench_core PRIVATE -O2)
endif()
add_test(NAME bench_core COMMAND bench_core)
