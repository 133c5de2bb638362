# The flags Debian builds its packages with (QUORX_DEBIAN_FLAGS, on in the deb preset behind
# `make deb`): dpkg-buildflags' CPPFLAGS and CXXFLAGS for the compiler and LDFLAGS for the linker,
# with every hardening feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all unless the caller sets
# it): _FORTIFY_SOURCE, the stack protector, -z relro and -z now; PIE is asked for by CMake's own
# switch. dpkg-buildflags maps the folder it runs in to "." (-ffile-prefix-map), so it runs in
# the source folder: no path of this checkout is left in the binary, and two checkouts in two
# folders build the same bytes.
find_program(QUORX_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUORX_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "QUORX_DEBIAN_FLAGS needs dpkg-buildflags (Debian: dpkg-dev)")
endif()
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(maintainer_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
    set(maintainer_options "hardening=+all")
endif()

function(quorx_debian_flags name out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maintainer_options}"
                ${QUORX_DPKG_BUILDFLAGS} --get ${name}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${flags}" PARENT_SCOPE)
endfunction()

quorx_debian_flags(CPPFLAGS debian_cppflags)
quorx_debian_flags(CXXFLAGS debian_cxxflags)
quorx_debian_flags(LDFLAGS debian_ldflags)
# CMake reads no CPPFLAGS of its own: they go with the compiler's flags, as debhelper does it.
string(APPEND CMAKE_CXX_FLAGS " ${debian_cppflags} ${debian_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_ldflags}")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${debian_ldflags}")  # the window's module
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
message(STATUS "Debian's flags (${maintainer_options}): ${CMAKE_CXX_FLAGS}; linker: ${debian_ldflags}")
