# The Windows build (preset "windows"): the Win32 host and its tests, which run under Wine.
enable_language(C RC)
set(CMAKE_AUTOMOC OFF)
include(${PROJECT_SOURCE_DIR}/cmake/Warnings.cmake)

add_subdirectory(${PROJECT_SOURCE_DIR}/host/win32 ${CMAKE_BINARY_DIR}/host/win32)

if(ZEMLORA_TESTS)
  enable_testing()
  # GoogleTest from Debian's source copy, built with the cross compiler.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/host_win32 ${CMAKE_BINARY_DIR}/tests/host_win32)
endif()
