# What `cmake --install` puts where (GNU layout under CMAKE_INSTALL_PREFIX), and the Debian
# package CPack builds from the same rules. A front end's own files (a desktop entry, icons)
# are installed by install() rules in its folder; the package takes them in as well.
include(GNUInstallDirs)

install(TARGETS quorx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page carries the version of project().
configure_file(${PROJECT_SOURCE_DIR}/doc/quorx.6 ${PROJECT_BINARY_DIR}/doc/quorx.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/doc/quorx.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# copyright: every licence the binary carries (the game's and its font's), where Debian looks.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make deb` (cpack -G DEB in a Release build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorx)
set(CPACK_PACKAGE_VENDOR "The QUORX developers")
set(CPACK_PACKAGE_CONTACT "The QUORX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four snakes on a walled field, in the terminal or a window")
# The package's long description, one line of the control file per line here.
set(CPACK_PACKAGE_DESCRIPTION "\
A one-screen action game for an 80 x 25 terminal or a window. Four snakes race over a
walled field, each leaving a solid trail. A snake that runs into a wall, an
obstacle or any trail dies, and every snake still alive scores a point. Zero,
one or two people play on one keyboard (player 1 also with the mouse) and the
program steers the other snakes. Around the game stand an animated title,
menus of options, speeds and colours, rebindable keys and pages of
instructions.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from what the binary links (dpkg-shlibdeps)
set(CPACK_STRIP_FILES ON)
# Debian compresses manual pages with gzip -9n; done in the staging tree, so that
# `cmake --install` still gives the plain page.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress_manual_pages.cmake)
include(CPack)
