# Speed of the plug-in shell as the editor meets it, measured through the
# stand-in host with the real DLL and Scintilla: one colouring pass of a
# screen of 60 lines, and one caret move on a million-line program.
if(TARGET testhost_lib AND TARGET Tarvimo)
  add_executable(bench_plugin ${CMAKE_CURRENT_LIST_DIR}/bench_plugin.cpp)
  target_link_libraries(bench_plugin PRIVATE testhost_lib benchmark::benchmark)
  add_dependencies(bench_plugin Tarvimo)
  add_test(NAME bench_plugin COMMAND bench_plugin --benchmark_min_time=0.05)
  set_tests_properties(bench_plugin PROPERTIES TIMEOUT 300)
endif()
