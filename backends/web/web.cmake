# The browser build, with Emscripten: the same game's folders, the platform,
# the program's services, the headless backend without its PNG writer (a
# shot in the page keeps the canvas's picture) and the browser's backend. Nothing is fetched: no Emscripten ports.
set(web_dir ${CMAKE_SOURCE_DIR}/backends/web)
file(GLOB web_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/screen/*.cpp
  ${CMAKE_SOURCE_DIR}/backends/headless/*.cpp
  ${CMAKE_SOURCE_DIR}/content/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/scores/*.cpp
  ${CMAKE_SOURCE_DIR}/frontend/*.cpp
  ${web_dir}/*.cpp)
list(REMOVE_ITEM web_sources ${CMAKE_SOURCE_DIR}/backends/headless/png_writer.cpp
  ${CMAKE_SOURCE_DIR}/app/signal_watch_posix.cpp)
# The browser's files live in Emscripten's POSIX world.
list(FILTER web_sources EXCLUDE REGEX "_windows\\.cpp$")
# The window's voice, picture fit, palettes, F12 picture, pacing, stick
# mapping, key strip, overlay (the cursor and the pause notice), options
# screen, settings keeper and screenshot names are plain C++ and shared, and so are the
# settings' names.
foreach(shared square_wave letterbox pacing stick_mapping key_strip palette shot_picture
    sharp_scaler scaling_mode overlay game_key_text screenshot_name settings_keeper
    options_screen options_drawing)
  list(APPEND web_sources ${CMAKE_SOURCE_DIR}/backends/window/${shared}.cpp)
endforeach()
list(APPEND web_sources ${CMAKE_SOURCE_DIR}/app/settings/settings.cpp)

# The version the program shows comes from project(), as in the native build.
configure_file(${CMAKE_SOURCE_DIR}/app/version.h.in
  ${CMAKE_BINARY_DIR}/generated/app/version.h @ONLY)

# The code is compiled once and linked twice: as the page, and as it is,
# with its functions' names, for the check of backends/web/sleepers.txt.
add_library(mopster_code OBJECT ${web_sources})
target_include_directories(mopster_code PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
# The game indexes its arrays with int coordinates; clang counts each as a
# sign conversion, as scripts/tidy.sh says.
target_compile_options(mopster_code PRIVATE -fexceptions -Oz -Wno-sign-conversion
  -include ${web_dir}/float_charconv.h)
set(web_link_options -fexceptions
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sMALLOC=emmalloc
  -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=[]
  -sENVIRONMENT=web
  # One option each: CMake would fold a repeated --pre-js into one.
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--pre-js ${web_dir}/page_settings.js"
  "SHELL:--pre-js ${web_dir}/page_options.js"
  "SHELL:--pre-js ${web_dir}/touch_controls.js"
  "SHELL:--pre-js ${web_dir}/key_strip.js")
set(web_page_scripts "${web_dir}/page.js;${web_dir}/page_settings.js;${web_dir}/page_options.js;${web_dir}/touch_controls.js;${web_dir}/key_strip.js")

add_executable(mopster $<TARGET_OBJECTS:mopster_code>)
# Only the functions that can be on the stack while the page sleeps are
# built to unwind and rewind (tests/backends/web/sleepers_test.js keeps the
# list true).
target_link_options(mopster PRIVATE -Oz ${web_link_options}
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_ONLY=@${web_dir}/sleepers.txt)
# index.html is among the link's inputs, so that a change to it is copied.
set_target_properties(mopster PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${web_page_scripts};${web_dir}/sleepers.txt;${web_dir}/index.html")

add_executable(mopster_calls $<TARGET_OBJECTS:mopster_code>)
target_link_options(mopster_calls PRIVATE -O0 --profiling-funcs ${web_link_options})
set_target_properties(mopster_calls PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_page_scripts}"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/calls)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/calls/objects.txt
  CONTENT "$<JOIN:$<TARGET_OBJECTS:mopster_code>,\n>\n")
add_custom_command(TARGET mopster POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/index.html $<TARGET_FILE_DIR:mopster>/index.html)
