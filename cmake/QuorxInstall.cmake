# What `cmake --install` puts where (GNU layout under CMAKE_INSTALL_PREFIX; the deb preset sets
# CMAKE_INSTALL_BINDIR to games, where Debian keeps games), and the Debian package CPack builds
# from the same rules. A front end's own files (a desktop entry, icons) are installed by
# install() rules in its folder; the package takes them in as well.
include(GNUInstallDirs)

install(TARGETS quorx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET quorx_window_module)
    install(TARGETS quorx_window_module LIBRARY DESTINATION ${QUORX_WINDOW_MODULE_DESTINATION})
endif()

# The manual page carries the version of project().
configure_file(${PROJECT_SOURCE_DIR}/doc/quorx.6 ${PROJECT_BINARY_DIR}/doc/quorx.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/doc/quorx.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The browser page, for `quorx --host` to serve: a page that make web built (build-web/page),
# given as QUORX_INSTALL_PAGE, goes to share/quorx/page, where an installed host looks for it
# (beside its own bin/ or games/ folder). Only when asked: the page is built by another
# compiler (emscripten), and a package that has it says so.
set(QUORX_INSTALL_PAGE "" CACHE PATH "A page built by make web to install for the hosts to serve")
if(QUORX_INSTALL_PAGE)
    if(NOT EXISTS "${QUORX_INSTALL_PAGE}/index.html" OR NOT EXISTS "${QUORX_INSTALL_PAGE}/quorx.wasm")
        message(FATAL_ERROR "QUORX_INSTALL_PAGE: no page built by make web in ${QUORX_INSTALL_PAGE}")
    endif()
    install(DIRECTORY ${QUORX_INSTALL_PAGE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorx/page
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# copyright: every licence the binary carries (the game's and its font's) in the one file where
# Debian looks for them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's long documents, where its links find them (doc/ beside it).
file(GLOB doc_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/*.md)
install(FILES ${doc_pages} DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)

# The Debian package: `make deb` (the deb preset: Debian's build flags, the game in /usr/games).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorx)
set(CPACK_PACKAGE_VENDOR "QUORX developers")
set(CPACK_PACKAGE_CONTACT "QUORX developers <developers@quorx.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four snakes on a walled field, in the terminal or a window")
# The package's long description, one line of the control file per line here (at most 80
# characters, for an 80-column terminal).
set(CPACK_PACKAGE_DESCRIPTION "\
A one-screen action game for an 80 x 25 terminal or a window. Four snakes race
over a walled field, each leaving a solid trail. A snake that runs into a wall,
an obstacle or any trail dies, and every snake still alive scores a point.
Zero, one or two people play on one keyboard (player 1 also with the mouse) and
the program steers the other snakes. Around the game stand an animated title,
menus of options, speeds and colours, rebindable keys and pages of
instructions.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from what the binary links (dpkg-shlibdeps)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)   # as dpkg-deb builds Debian's own
# Installed through DESTDIR with the package's own prefix, so that what an install writes with
# its prefix in it (the desktop entry's path to the game) is right on the installed system.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_QUORX_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_QUORX_STRIP ${CMAKE_STRIP})
set(CPACK_QUORX_CHANGELOG ${PROJECT_SOURCE_DIR}/doc/changelog.in)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/debian_package_config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_package_tree.cmake)
include(CPack)
