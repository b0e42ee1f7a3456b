# Installing the game as a Linux game: the program, its desktop entry,
# icons, AppStream data and manual page, and a Debian package by CPack.
include(GNUInstallDirs)

set(MOPSTER_MAINTAINER "The mopster developers <mopster@users.noreply.github.com>"
    CACHE STRING "The maintainer line of the Debian package")
set(MOPSTER_HOMEPAGE "https://github.com/mopster/mopster" CACHE STRING "The game's home page")

# The icons: Rix's sprite from the game's own tables, drawn by the game's code.
add_executable(mopster_draw_icons tools/draw_icons.cpp)
target_link_libraries(mopster_draw_icons PRIVATE mopster_content mopster_headless)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files ${icon_dir}/scalable/apps/mopster.svg)
foreach(size 16 32 48 64 128 256)
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/mopster.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND mopster_draw_icons ${icon_dir}
  DEPENDS mopster_draw_icons
  COMMENT "Drawing the icons from Rix's sprite")

# The data files take the version from project(); the man page and the
# changelog go compressed, as manual pages and Debian packages keep them.
set(data_dir ${CMAKE_BINARY_DIR}/data)
configure_file(data/io.github.mopster.metainfo.xml.in ${data_dir}/io.github.mopster.metainfo.xml
  @ONLY)
configure_file(data/mopster.6.in ${data_dir}/mopster.6 @ONLY)
configure_file(data/copyright.in ${data_dir}/copyright @ONLY)
configure_file(data/changelog.in ${data_dir}/changelog @ONLY)
# gzip -n leaves the name and time out, so that the same input always gives
# the same bytes; it gives the output its input's time, so the output is
# touched: newer than its input, it counts as done until the input changes.
foreach(name mopster.6 changelog)
  add_custom_command(OUTPUT ${data_dir}/${name}.gz
    COMMAND gzip -9nkf ${data_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E touch ${data_dir}/${name}.gz
    DEPENDS ${data_dir}/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
endforeach()
add_custom_target(mopster_data ALL DEPENDS ${icon_files} ${data_dir}/mopster.6.gz
  ${data_dir}/changelog.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS mopster RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(MOPSTER_WINDOW_MODULE)
  # A private module, as Debian keeps them: under the library folder, in a
  # folder of the program's own, not executable.
  install(TARGETS mopster_window_module LIBRARY DESTINATION ${MOPSTER_WINDOW_MODULE_INSTALL_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES data/mopster.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_dir}/io.github.mopster.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${data_dir}/mopster.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md LICENSE ${data_dir}/copyright ${data_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mopster)
set(CPACK_PACKAGE_VENDOR "the mopster developers")
set(CPACK_PACKAGE_CONTACT "${MOPSTER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS-era style action game: pick up every key, dodge the robots")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MOPSTER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MOPSTER_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "You are Rix, the Mopster of an automated space station whose robots have
gone berserk. In each of five rooms Rix must pick up every key while avoiding
three robots, long jumps and falls, and the room's oxygen running out. It
plays in a window with the keyboard or a game pad, with PC-speaker style
sound, four colours and 320x200 pixels.")
include(CPack)
