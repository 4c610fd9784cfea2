# Windows half of Deps.cmake: the libraries scripts/setup.sh cross-built into
# TARVIMO_DEPS, as imported targets. All are static, so they end up inside
# the programs and the plug-in's DLL.

set(tarvimo_deps_default "/opt/tarvimo-deps")
if(NOT "$ENV{TARVIMO_DEPS}" STREQUAL "")
  set(tarvimo_deps_default "$ENV{TARVIMO_DEPS}")
endif()
set(TARVIMO_DEPS "${tarvimo_deps_default}" CACHE PATH "Folder of the cross-built dependencies (filled by scripts/setup.sh)")
if(TARVIMO_DEPS STREQUAL "")
  set_property(CACHE TARVIMO_DEPS PROPERTY VALUE "${tarvimo_deps_default}")
endif()

if(NOT EXISTS "${TARVIMO_DEPS}/READY")
  message(FATAL_ERROR
    "The Windows dependencies are missing from ${TARVIMO_DEPS}: run scripts/setup.sh "
    "(or set TARVIMO_DEPS to the folder it filled).")
endif()

set(tarvimo_deps_include "${TARVIMO_DEPS}/include")
set(tarvimo_deps_lib "${TARVIMO_DEPS}/lib")

# tarvimo_import_static(TARGET FILE [INCLUDES...])
function(tarvimo_import_static target file)
  if(NOT EXISTS "${tarvimo_deps_lib}/${file}")
    message(FATAL_ERROR "${tarvimo_deps_lib}/${file} is missing: run scripts/setup.sh")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${tarvimo_deps_lib}/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${tarvimo_deps_include}")
endfunction()

# Scintilla for Win32. A program or DLL that links it calls
# Scintilla_RegisterClasses(hInstance) before creating a "Scintilla" window,
# and Scintilla_ReleaseResources() at the end.
tarvimo_import_static(deps::scintilla libscintilla.a)
set_property(TARGET deps::scintilla PROPERTY INTERFACE_LINK_LIBRARIES
  imm32 msimg32 gdi32 user32 ole32 oleaut32 uuid comctl32 advapi32)

# Lexilla: CreateLexer("null"), CreateLexer("cpp"), ... Its entry points are
# not exported from the DLL that links it.
tarvimo_import_static(deps::lexilla liblexilla.a)

# PCRE2 with 16-bit code units and JIT.
tarvimo_import_static(deps::pcre2_16 libpcre2-16.a)
set_property(TARGET deps::pcre2_16 PROPERTY INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)

# pugixml is compiled from source inside the build.
set(tarvimo_pugixml_src "${TARVIMO_DEPS}/src/pugixml")
add_library(tarvimo_pugixml STATIC EXCLUDE_FROM_ALL "${tarvimo_pugixml_src}/pugixml.cpp")
target_include_directories(tarvimo_pugixml SYSTEM PUBLIC "${tarvimo_pugixml_src}")
target_compile_options(tarvimo_pugixml PRIVATE -w)
add_library(deps::pugixml ALIAS tarvimo_pugixml)

# GoogleTest and GoogleMock.
tarvimo_import_static(GTest::gtest libgtest.a)
tarvimo_import_static(GTest::gtest_main libgtest_main.a)
set_property(TARGET GTest::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)
tarvimo_import_static(GTest::gmock libgmock.a)
set_property(TARGET GTest::gmock PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)
tarvimo_import_static(GTest::gmock_main libgmock_main.a)
set_property(TARGET GTest::gmock_main PROPERTY INTERFACE_LINK_LIBRARIES GTest::gmock)
# The names FindGTest gives natively.
add_library(GTest::GTest ALIAS GTest::gtest)
add_library(GTest::Main ALIAS GTest::gtest_main)
set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)

# Google Benchmark.
tarvimo_import_static(benchmark::benchmark libbenchmark.a)
set_target_properties(benchmark::benchmark PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE
  INTERFACE_LINK_LIBRARIES shlwapi)
tarvimo_import_static(benchmark::benchmark_main libbenchmark_main.a)
set_property(TARGET benchmark::benchmark_main PROPERTY INTERFACE_LINK_LIBRARIES benchmark::benchmark)
set(benchmark_FOUND TRUE)

# Native tests know the system's packages; the cross build keeps GoogleTest's
# helpers (gtest_discover_tests) available the same way.
include(GoogleTest)

# Programs of this build run in the Wine prefix of this dependency folder,
# whatever the environment of the caller says.
set(CMAKE_CROSSCOMPILING_EMULATOR
  /usr/bin/env TARVIMO_DEPS=${TARVIMO_DEPS} /bin/bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
