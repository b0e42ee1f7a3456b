# The game as a packager installs it: the icons drawn from the sprite, the
# data folder for the high scores, the installed tree and the Debian package.
mopster_tests(install mopster_content mopster_headless)
add_dependencies(test_install mopster_data)
target_compile_definitions(test_install PRIVATE MOPSTER_ICON_DIR="${CMAKE_BINARY_DIR}/icons")

add_test(NAME install.installed_tree
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_tree_test.sh ${CMAKE_BINARY_DIR}
  ${PROJECT_VERSION})
add_test(NAME install.debian_package
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/debian_package_test.sh ${PROJECT_VERSION})
set_tests_properties(install.installed_tree install.debian_package PROPERTIES TIMEOUT 600)
add_test(NAME install.compressed_data
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/compressed_data_test.sh ${CMAKE_BINARY_DIR})
add_test(NAME install.window_icon
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/window_icon_test.sh $<TARGET_FILE:mopster>
  ${CMAKE_BINARY_DIR}/icons/64x64/apps/mopster.png)
# As the other real-window tests: the display's own libraries keep memory.
set_tests_properties(install.window_icon PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
