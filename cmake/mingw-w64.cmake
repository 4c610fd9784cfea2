# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads).
# Programs are linked statically, so they need nothing but system DLLs, and
# run under Wine through scripts/wine-run.sh (tests, benchmarks).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVIMO_CROSS x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${TARVIMO_CROSS}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TARVIMO_CROSS}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TARVIMO_CROSS}-windres REQUIRED)
set(CMAKE_AR ${TARVIMO_CROSS}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TARVIMO_CROSS}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TARVIMO_CROSS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wide-character Win32 API, Windows 7 and later. Third-party libraries that
# expect the narrow API are built with TARVIMO_WIN32_DEFINES=OFF.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVIMO_WIN32_DEFINES)
if(NOT DEFINED TARVIMO_WIN32_DEFINES OR TARVIMO_WIN32_DEFINES)
  set(tarvimo_defines "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601")
  set(CMAKE_C_FLAGS_INIT "${tarvimo_defines}")
  set(CMAKE_CXX_FLAGS_INIT "${tarvimo_defines}")
  set(CMAKE_RC_FLAGS_INIT "${tarvimo_defines}")
endif()

# libgcc, libstdc++ and winpthread go into every program and DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Run through bash so the script works without its executable bit.
set(CMAKE_CROSSCOMPILING_EMULATOR /bin/bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
