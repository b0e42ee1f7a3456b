# mopster.exe (scripts/windows.sh) under wine, held to the native program.
# Registered where Debian's mingw-w64 and wine are installed (scripts/deps.sh
# test installs them). The tests share one wine prefix under the build
# folder and one wineserver, started by windows.prefix.
find_program(MOPSTER_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(MOPSTER_WINE wine)
if(NOT MOPSTER_MINGW_CXX OR NOT MOPSTER_WINE)
  message(STATUS "mingw-w64 or wine missing: no Windows tests (scripts/deps.sh windows)")
  return()
endif()
set(windows_dir ${CMAKE_SOURCE_DIR}/tests/windows)
set(windows_exe ${CMAKE_SOURCE_DIR}/build/windows/mopster.exe)
# Wine keeps its server's folder in TMPDIR: one under the build folder, which
# windows.prefix_stop removes.
set(wine_env "TMPDIR=${CMAKE_BINARY_DIR}/wine-tmp;WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all;LC_ALL=C.UTF-8;MOPSTER_EXE=${windows_exe}")

add_test(NAME windows.build COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows.sh)
set_tests_properties(windows.build PROPERTIES FIXTURES_SETUP windows_exe TIMEOUT 1200
  ENVIRONMENT "MOPSTER_JOBS=4")
add_test(NAME windows.prefix COMMAND bash ${windows_dir}/prefix.sh start)
add_test(NAME windows.prefix_stop COMMAND bash ${windows_dir}/prefix.sh stop)
set_tests_properties(windows.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300
  ENVIRONMENT "${wine_env}")
set_tests_properties(windows.prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix
  ENVIRONMENT "${wine_env}")

# Every recorded game replays under wine as it does natively.
add_test(NAME windows.replays COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/replays/replay_test.py
  ${windows_dir}/wine_mopster.sh)
set_tests_properties(windows.replays PROPERTIES FIXTURES_REQUIRED "windows_exe;wine_prefix"
  TIMEOUT 300 ENVIRONMENT "${wine_env}")

file(GLOB windows_tests CONFIGURE_DEPENDS ${windows_dir}/*_test.sh ${windows_dir}/*_test.py)
foreach(script IN LISTS windows_tests)
  get_filename_component(test_name ${script} NAME_WE)
  string(REGEX REPLACE "_test$" "" test_name ${test_name})
  get_filename_component(kind ${script} LAST_EXT)
  set(runner bash)
  if(kind STREQUAL ".py")
    set(runner python3)
  endif()
  add_test(NAME windows.${test_name} COMMAND ${runner} ${script} $<TARGET_FILE:mopster>
    ${windows_exe})
  set_tests_properties(windows.${test_name} PROPERTIES FIXTURES_REQUIRED "windows_exe;wine_prefix"
    TIMEOUT 300 ENVIRONMENT "${wine_env};ASAN_OPTIONS=detect_leaks=0")
endforeach()
