# Speed of the main window's own work: reading a million-line program file
# into CR LF text, and the property grid's rows of a move (every playback tick).
add_executable(bench_forms ${CMAKE_CURRENT_LIST_DIR}/bench_forms.cpp)
target_link_libraries(bench_forms PRIVATE tarvimo_forms benchmark::benchmark)
add_test(NAME bench_forms COMMAND bench_forms --benchmark_min_time=0.01)
