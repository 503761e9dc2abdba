# Where the game's content is found, and how the game is installed and packaged.
#
# The game looks for its content beside its executable: <bin>/../share/quorvane once installed, and
# <build>/content in a build tree, which is a link to the source tree's content/ folder.
# (An in-source build already has content/ beside the executable.)
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()

# A phone is not installed into, and an icon drawer built for it cannot run here: the APK has its own rules.
if(ANDROID)
  include(${CMAKE_SOURCE_DIR}/cmake/Android.cmake)
  return()
endif()

set(QUORVANE_VERSION 1.0.0)
set(QUORVANE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/linux)

# The icon in the usual theme sizes, drawn by the game's own art code at build time.
set(QUORVANE_ICON_SIZES 48 64 128 256)
set(QUORVANE_ICONS)
foreach(size ${QUORVANE_ICON_SIZES})
  list(APPEND QUORVANE_ICONS ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/quorvane.png)
endforeach()
add_custom_command(OUTPUT ${QUORVANE_ICONS}
  COMMAND quorvane_icon ${CMAKE_BINARY_DIR}/icons ${QUORVANE_ICON_SIZES}
  DEPENDS quorvane_icon
  COMMENT "Drawing the application icon")
add_custom_target(quorvane_icons ALL DEPENDS ${QUORVANE_ICONS})

# bin/ and share/ side by side, as the game's content lookup expects. The Debian package puts the game in
# games/ as Debian does with games (the "deb" preset); `--prefix ~/.local` keeps it in bin/, on the PATH.
option(QUORVANE_INSTALL_GAMES "Install the game into games/ instead of bin/" OFF)
if(QUORVANE_INSTALL_GAMES)
  set(QUORVANE_GAME_BINDIR games)
else()
  set(QUORVANE_GAME_BINDIR bin)
endif()
install(TARGETS quorvane RUNTIME DESTINATION ${QUORVANE_GAME_BINDIR})
install(TARGETS quorvane_save_dump RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/quorvane
  FILES_MATCHING PATTERN "*.json" PATTERN "art" EXCLUDE)
install(FILES ${QUORVANE_PACKAGING}/com.quorvane.game.desktop DESTINATION share/applications)
install(FILES ${QUORVANE_PACKAGING}/com.quorvane.game.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${QUORVANE_PACKAGING}/copyright DESTINATION share/doc/quorvane)
if(QUORVANE_INSTALL_GAMES)
  install(FILES ${QUORVANE_PACKAGING}/lintian-overrides DESTINATION share/lintian/overrides RENAME quorvane)
endif()
# The manual pages, compressed as Debian wants them: the game's written from its --help at build time.
set(QUORVANE_MAN ${CMAKE_BINARY_DIR}/man)
add_custom_command(OUTPUT ${QUORVANE_MAN}/quorvane.6.gz ${QUORVANE_MAN}/quorvane_save_dump.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVANE_MAN}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvane> -DOUT=${QUORVANE_MAN}/quorvane.6
          -DVERSION=${QUORVANE_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND gzip -9nf ${QUORVANE_MAN}/quorvane.6
  COMMAND gzip -9nc ${QUORVANE_PACKAGING}/quorvane_save_dump.1 > ${QUORVANE_MAN}/quorvane_save_dump.1.gz
  DEPENDS quorvane ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake ${QUORVANE_PACKAGING}/quorvane_save_dump.1)
add_custom_target(quorvane_man ALL DEPENDS ${QUORVANE_MAN}/quorvane.6.gz ${QUORVANE_MAN}/quorvane_save_dump.1.gz)
install(FILES ${QUORVANE_MAN}/quorvane.6.gz DESTINATION share/man/man6)
install(FILES ${QUORVANE_MAN}/quorvane_save_dump.1.gz DESTINATION share/man/man1)

# Debian wants the change log compressed with maximum compression and no time stamp.
set(QUORVANE_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${QUORVANE_CHANGELOG}
  COMMAND gzip -9nc ${QUORVANE_PACKAGING}/changelog > ${QUORVANE_CHANGELOG}
  DEPENDS ${QUORVANE_PACKAGING}/changelog)
add_custom_target(quorvane_changelog ALL DEPENDS ${QUORVANE_CHANGELOG})
install(FILES ${QUORVANE_CHANGELOG} DESTINATION share/doc/quorvane)

# `cmake --workflow --preset deb` makes build/deb/quorvane_<version>_<arch>.deb: runtime libraries
# by dpkg-shlibdeps; the fonts, EGL (SDL opens it for an OpenGL ES context) and the Mesa drivers by name,
# as they are opened at run time, not linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${QUORVANE_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane maintainers")
set(CPACK_PACKAGE_CONTACT "Quorvane maintainers <maintainers@users.noreply.c-seed-150292fe.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 3D animal-life game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Create an animal, then live with it in an open world: walk, sprint, jump
and swim, eat food and prey, fight wild animals, gain levels, buy upgrades
and home improvements, raise a family that fights beside you, take quests
and unlock achievements.

The package also holds quorvane_save_dump, which prints a save file as JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, libegl1, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)

if(QUORVANE_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/install.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/android.cmake)
endif()
