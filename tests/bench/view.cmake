# Speed of the renderer: building and drawing the toolpath of a million moves
# under Mesa's software OpenGL, one redraw, one pick.
add_executable(bench_view ${CMAKE_CURRENT_LIST_DIR}/bench_view.cpp)
target_link_libraries(bench_view PRIVATE tarvimo_view benchmark::benchmark)
add_test(NAME bench_view COMMAND bench_view --benchmark_min_time=0.05)
