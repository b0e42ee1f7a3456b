# What a Windows program has beside its code: a window program's subsystem
# (no console flashes up; main() is the entry still, and reads its command
# line in UTF-16 through app/console.h), and its resources: the icon, the
# version and the manifest.
set_target_properties(mopster PROPERTIES WIN32_EXECUTABLE TRUE)

# The icon is drawn from Rix's sprite by the game's own code, so the tool
# that draws it is built for this machine, not for Windows.
set(MOPSTER_HOST_DRAW_ICONS "" CACHE FILEPATH
  "draw_icons built for the building machine (built here when empty)")
set(resource_dir ${CMAKE_BINARY_DIR}/windows)
if(MOPSTER_HOST_DRAW_ICONS)
  set(draw_icons ${MOPSTER_HOST_DRAW_ICONS})
  set(draw_icons_target)
else()
  include(ExternalProject)
  set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
  ExternalProject_Add(host_draw_icons
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DMOPSTER_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target mopster_draw_icons
    BUILD_ALWAYS TRUE
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${host_dir}/mopster_draw_icons)
  set(draw_icons ${host_dir}/mopster_draw_icons)
  set(draw_icons_target host_draw_icons)
endif()
add_custom_command(OUTPUT ${resource_dir}/mopster.ico
  COMMAND ${draw_icons} --ico ${resource_dir}/mopster.ico
  DEPENDS ${draw_icons} ${draw_icons_target}
  COMMENT "Drawing the Windows icon from Rix's sprite")

enable_language(RC)
set(MOPSTER_ICON ${resource_dir}/mopster.ico)
set(MOPSTER_MANIFEST ${resource_dir}/mopster.exe.manifest)
configure_file(data/windows/mopster.exe.manifest.in ${MOPSTER_MANIFEST} @ONLY)
configure_file(data/windows/mopster.rc.in ${resource_dir}/mopster.rc @ONLY)
target_sources(mopster PRIVATE ${resource_dir}/mopster.rc)
set_source_files_properties(${resource_dir}/mopster.rc PROPERTIES
  OBJECT_DEPENDS "${MOPSTER_ICON};${MOPSTER_MANIFEST}")
