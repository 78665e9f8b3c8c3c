# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package. The installed tree mirrors the build
# tree: programs in bin/, the data the program reads in share/sorvanto/.
include(GNUInstallDirs)


# Two components: "cli" (sorvanto-cli, its manual page and the data it reads)
# and "windows" (the window program, its desktop entry and icons, and the same
# data), so either installs on its own:
#   cmake --install build --component cli
# A build without the windows (SORVANTO_WINDOWS=OFF) has only "cli".
set(_data_files ${SORVANTO_DATA_BUILD_DIR}/chords.cfg)
foreach(_n 1 2 3 4 5 6)
  list(APPEND _data_files ${SORVANTO_DATA_BUILD_DIR}/${_n}.snd)
endforeach()

install(TARGETS sorvanto-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
# The printing commands, which sorvanto-cli hands on (../libexec from its bin).
install(TARGETS sorvanto-cli-pdf RUNTIME DESTINATION libexec COMPONENT cli)
install(FILES ${_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorvanto COMPONENT cli)

# Manual pages are installed compressed, as the desktop's man expects them.
set(_man ${CMAKE_BINARY_DIR}/sorvanto-cli.1.gz)
add_custom_command(OUTPUT ${_man}
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/sorvanto-cli.1 > ${_man}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/sorvanto-cli.1 VERBATIM)
add_custom_target(manpage ALL DEPENDS ${_man})
install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)

if(SORVANTO_WINDOWS)
  install(TARGETS sorvanto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT windows)
  install(FILES ${_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorvanto COMPONENT windows)

  # The desktop entry names the data folder as its working folder; the prefix is
  # known only when installing (a package installs to /usr, a user maybe to ~/.local).
  install(CODE "
    set(SORVANTO_INSTALL_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/sorvanto\")
    configure_file(\"${PROJECT_SOURCE_DIR}/data/io.sorvanto.Sorvanto32.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/io.sorvanto.Sorvanto32.desktop\" @ONLY)"
    COMPONENT windows)
  install(FILES ${CMAKE_BINARY_DIR}/io.sorvanto.Sorvanto32.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT windows)
  install(FILES ${PROJECT_SOURCE_DIR}/data/io.sorvanto.Sorvanto32.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT windows)

  # The icon in the desktop's icon theme: the drawing and the sizes rendered from it.
  install(FILES ${PROJECT_SOURCE_DIR}/data/sorvanto.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT windows)
  foreach(_size 16 32 48 64 128 256)
    install(FILES ${SORVANTO_DATA_BUILD_DIR}/icons/sorvanto-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME sorvanto.png COMPONENT windows)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME sorvanto)
set(CPACK_PACKAGE_VENDOR "The Sorvanto developers")
set(CPACK_PACKAGE_CONTACT "The Sorvanto developers <dev@sorvanto.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chord and scale finder for guitar and keyboard")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://sorvanto.io/")
# Libraries from the binaries themselves; the fonts the program loads by file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
# Songbooks with Chinese, Japanese or Korean lyrics are set in it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Chord and scale finder for the six-string guitar and a keyboard\n Names any chord you click, finds and browses playable fingerings, shows\n scales over the whole neck, writes text chord diagrams and strums the\n fingering shown. Includes sorvanto-cli, the same from the command line.")
set(CPACK_STRIP_FILES ON)
include(CPack)
