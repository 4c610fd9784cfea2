# Third-party libraries as imported targets:
#   deps::pcre2_16   PCRE2 with 16-bit code units (static on Windows)
#   deps::pugixml    pugixml, compiled from source (Windows build only)
#   deps::scintilla  Scintilla, static (Windows build only)
#   deps::lexilla    Lexilla, static (Windows build only)
#   GTest::gtest, GTest::gtest_main, GTest::gmock
#   benchmark::benchmark
#
# Natively they come from the system's packages; in the Windows cross build
# from the folder that scripts/setup.sh fills (TARVIMO_DEPS).

if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
  add_library(deps::pcre2_16 ALIAS PkgConfig::PCRE2_16)
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
  return()
endif()

# Windows cross build: see scripts/setup.sh for how TARVIMO_DEPS is filled.
include(${CMAKE_CURRENT_LIST_DIR}/DepsWindows.cmake)
