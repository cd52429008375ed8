# The Windows build (preset "windows"): terrawick.exe on the Win32 API, the engine, the plugins and
# data\app.so, cross-built with MinGW against the Qt for Windows that scripts/setup-windows builds.
# Tests run under Wine (tests/host_win32/wine_test.sh).
enable_language(C RC)
include(${PROJECT_SOURCE_DIR}/cmake/Warnings.cmake)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/mingw_posix_compat.h>")

set(ZEMLORA_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(ZEMLORA_DATA_DIR ${ZEMLORA_BIN_DIR}/data)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ZEMLORA_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${ZEMLORA_BIN_DIR})

# --- What scripts/setup-windows prepared -----------------------------------------------------------
if(DEFINED ENV{ZEMLORA_WIN_CACHE})
  set(_cache_default "$ENV{ZEMLORA_WIN_CACHE}")
else()
  set(_cache_default "$ENV{HOME}/.cache/zemlora-win")
endif()
set(ZEMLORA_WIN_CACHE "${_cache_default}" CACHE PATH "Where scripts/setup-windows keeps Qt and libraries for Windows")
if(NOT EXISTS ${ZEMLORA_WIN_CACHE}/qt6/.complete OR NOT EXISTS ${ZEMLORA_WIN_CACHE}/libdeflate/.complete)
  message(FATAL_ERROR "Qt or libdeflate for Windows is missing from ${ZEMLORA_WIN_CACHE}: run scripts/setup-windows first.")
endif()
get_filename_component(ZEMLORA_WIN_QT ${ZEMLORA_WIN_CACHE}/qt6 REALPATH)
list(APPEND CMAKE_FIND_ROOT_PATH ${ZEMLORA_WIN_QT})
list(APPEND CMAKE_PREFIX_PATH ${ZEMLORA_WIN_QT})
# moc, rcc and uic come from the installed Linux Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Concurrent)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# Header-only libraries from the Linux system, platform-neutral: QCoro's task and signal awaiting
# (its compiled parts have no Windows build here) and nlohmann::json.
add_library(QCoro6::Core INTERFACE IMPORTED)
set_target_properties(QCoro6::Core PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/qcoro6
                      INTERFACE_LINK_LIBRARIES Qt6::Core)
add_library(QCoro6::Network INTERFACE IMPORTED)
set_target_properties(QCoro6::Network PROPERTIES INTERFACE_LINK_LIBRARIES "QCoro6::Core;Qt6::Network")
set(_headers ${CMAKE_BINARY_DIR}/linux-headers)
file(MAKE_DIRECTORY ${_headers})
file(CREATE_LINK /usr/include/nlohmann ${_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_headers})

add_library(PkgConfig::LIBDEFLATE STATIC IMPORTED)
set_target_properties(PkgConfig::LIBDEFLATE PROPERTIES
  IMPORTED_LOCATION ${ZEMLORA_WIN_CACHE}/libdeflate/lib/libdeflate.a
  INTERFACE_INCLUDE_DIRECTORIES ${ZEMLORA_WIN_CACHE}/libdeflate/include)

# QtKeychain has no Windows build here: the credential store uses the Win32 credential API itself
# (app/platform/keychain_credential_store_win.cpp).
add_library(Qt6Keychain::Qt6Keychain INTERFACE IMPORTED)

# Qt for Windows is built without Svg here; nothing in the program draws SVG yet.
add_library(Qt6::Svg INTERFACE IMPORTED)

add_subdirectory(${PROJECT_SOURCE_DIR}/engine ${CMAKE_BINARY_DIR}/engine)
add_subdirectory(${PROJECT_SOURCE_DIR}/plugins ${CMAKE_BINARY_DIR}/plugins)
add_subdirectory(${PROJECT_SOURCE_DIR}/app ${CMAKE_BINARY_DIR}/app)
# The host starts the engine with data\app.so, whatever the platform's suffix for libraries.
set_target_properties(app PROPERTIES SUFFIX ".so")
add_subdirectory(${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/data)
# Windows has no Noto faces: the program carries the ones its theme names (SIL Open Font License).
set(_fonts)
foreach(_font noto/NotoSans-Regular noto/NotoSans-Bold noto/NotoSansDevanagari-Regular noto/NotoSansDevanagari-Bold
              material-design-icons-iconfont/MaterialIcons-Regular)
  list(APPEND _fonts /usr/share/fonts/truetype/${_font}.ttf)
endforeach()
add_custom_target(zemlora_windows_fonts ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEMLORA_DATA_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_fonts} ${ZEMLORA_DATA_DIR}/fonts
  COMMENT "Copying the Noto and icon fonts into data\\fonts"
  VERBATIM)
add_subdirectory(${PROJECT_SOURCE_DIR}/host/win32 ${CMAKE_BINARY_DIR}/host/win32)

set(_plugin_targets)
foreach(_plugin ${TERRAWICK_PLUGINS})
  list(APPEND _plugin_targets tw_${_plugin}_plugin)
endforeach()
terrawick_win32_program(terrawick terrawick_engine ${_plugin_targets})
add_dependencies(terrawick app zemlora_data)

# Beside the program: Qt's DLLs and its Windows platform plugin, and the MinGW runtime that the
# Qt-based DLLs share.
set(_runtime_dlls)
foreach(_dll Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6PrintSupport Qt6Concurrent)
  list(APPEND _runtime_dlls ${ZEMLORA_WIN_QT}/bin/${_dll}.dll)
endforeach()
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll} OUTPUT_VARIABLE _path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND _runtime_dlls ${_path})
endforeach()
list(APPEND _runtime_dlls /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
add_custom_target(zemlora_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEMLORA_BIN_DIR}/platforms ${ZEMLORA_BIN_DIR}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_runtime_dlls} ${ZEMLORA_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZEMLORA_WIN_QT}/plugins/platforms/qwindows.dll
          ${ZEMLORA_BIN_DIR}/platforms
  COMMENT "Copying Qt and the MinGW runtime beside terrawick.exe"
  VERBATIM)

if(ZEMLORA_TESTS)
  enable_testing()
  # GoogleTest from Debian's source copy, built with the cross compiler.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/host_win32 ${CMAKE_BINARY_DIR}/tests/host_win32)
endif()
