# Installation like any Linux program, and the Debian package made from it.
#
#   <prefix>/bin/plamen                the launcher: the reader's own folder, then the program
#   <prefix>/lib/plamen/               plamen, plamen-headless and the unpacker Pkunzip.exe
#   <prefix>/share/plamen/             EGAVGA.BGI, the default Plamen.cfg, the sample Attack.zip
#   <prefix>/share/applications/       the desktop entry, with the icon in share/icons/hicolor
#   <prefix>/share/man/man6/plamen.6.gz
#
# The launcher finds the rest relative to itself, so an installation can be moved or unpacked
# anywhere (`dpkg -x` included).

set(PLAMEN_VERSION 1.0.0)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(dist_src ${CMAKE_SOURCE_DIR}/dist)
set(dist_out ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${dist_out})

# The settings file a reader starts with: sound effects on.
file(WRITE ${dist_out}/Plamen.cfg "1\r\n")

# Manual pages and the Debian changelog are installed compressed, reproducibly (no name, no time).
set(compressed)
foreach(name plamen.6 changelog)
  add_custom_command(OUTPUT ${dist_out}/${name}.gz
    COMMAND gzip -9n -c ${dist_src}/${name} > ${dist_out}/${name}.gz
    DEPENDS ${dist_src}/${name} VERBATIM)
  list(APPEND compressed ${dist_out}/${name}.gz)
endforeach()
add_custom_target(dist-files ALL DEPENDS ${compressed})

set(program_targets plamen-headless plamen-unpacker)
if(TARGET plamen)
  list(APPEND program_targets plamen plamen-terminal)
endif()
install(TARGETS ${program_targets} RUNTIME DESTINATION lib/plamen)
install(PROGRAMS ${dist_src}/plamen-launcher.sh DESTINATION bin RENAME plamen)
install(FILES ${PLAMEN_RUN_DIR}/EGAVGA.BGI ${PLAMEN_RUN_DIR}/Attack.zip ${dist_out}/Plamen.cfg
        DESTINATION share/plamen)
install(FILES ${dist_src}/plamen.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/plamen.png DESTINATION share/icons/hicolor/256x256/apps OPTIONAL)
install(FILES ${dist_out}/plamen.6.gz DESTINATION share/man/man6)
install(FILES ${dist_src}/copyright ${dist_out}/changelog.gz DESTINATION share/doc/plamen)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plamen)
set(CPACK_PACKAGE_VERSION ${PLAMEN_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Plamen 2 reader developers <plamen2@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "reader of issue 2 of the 1997 Czech electronic magazine Plamen
The full-screen DOS reader of the second issue of Plamen, a Czech electronic
magazine about computer games shipped on a magazine's CD in 1997, re-created
natively: every pixel, colour, beep, pause, key and exit code as its first
readers saw and heard them, in a window of its own.
.
A headless runner draws any screen into a PNG file without a window.")
include(CPack)
