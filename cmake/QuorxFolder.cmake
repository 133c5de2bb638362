# The layers are held by the build: no target sees the whole source tree. Each library has an
# include root of its own in the build tree, holding one forwarding header for each header of its
# folder, under the folder's path in src/ ("platform/machine.h", "platform/terminal/tty.h").
# A target sees only the roots of the libraries it links, so a header of a layer above, or of a
# backend the target does not link, is "not found".

# quorx_expose(<target> <directory> <prefix> [HEADERS <names...>])
# Gives <target> the include root that shows the headers of <directory> (all *.h there, not those
# of its subfolders, or only the named ones) as <prefix>/<name>.
function(quorx_expose target directory prefix)
    cmake_parse_arguments(E "" "" "HEADERS" ${ARGN})
    if(E_HEADERS)
        list(TRANSFORM E_HEADERS PREPEND ${directory}/ OUTPUT_VARIABLE headers)
    else()
        file(GLOB headers CONFIGURE_DEPENDS ${directory}/*.h)
    endif()
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    set(wanted "")
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME)
        set(forward ${root}/${prefix}/${name})
        list(APPEND wanted ${forward})
        # Rewritten only when its text changes, so a reconfigure rebuilds nothing.
        file(CONFIGURE OUTPUT ${forward} CONTENT "#include \"${header}\"\n")
    endforeach()
    file(GLOB_RECURSE present ${root}/*)
    foreach(file IN LISTS present)
        if(NOT file IN_LIST wanted)
            file(REMOVE ${file})
        endif()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# quorx_discover_tests(<target> [LEAKY_SYSTEM_LIBRARIES] [LABEL <label>])
# Registers a GoogleTest binary's tests with CTest when the tests run (so that a cross-build
# configures), named as the suites name their parameters: every parameterised suite has a name
# generator, and the raw bytes of a parameter never become part of a test's name. Each test
# takes the label (unit unless given; ctest -L unit).
function(quorx_discover_tests target)
    cmake_parse_arguments(D "LEAKY_SYSTEM_LIBRARIES" "LABEL" "" ${ARGN})
    if(NOT D_LABEL)
        set(D_LABEL unit)
    endif()
    set(properties PROPERTIES LABELS ${D_LABEL})
    if(D_LEAKY_SYSTEM_LIBRARIES)
        quorx_system_leaks_environment(environment)
        if(environment)
            list(APPEND properties ENVIRONMENT ${environment})
        endif()
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES
                         ${properties})
endfunction()

# The environment for a test of code that loads system libraries which keep memory to the end
# on purpose (SDL with its X11, D-Bus and GL drivers): under the sanitizers the leak check
# passes over what tests/lsan.supp names of those libraries, and only there; a leak of the
# game's own is still one.
function(quorx_system_leaks_environment out)
    if(QUORX_SANITIZE)
        set(${out} "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
            PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# quorx_folder(NAME <lib> TESTS <test binary> [DEPS <libs...>] [TEST_DEPS <libs...>]
#              [SOURCES <more sources...>])
# A library from every .cpp of the folder except *_test.cpp and *_fuzz.cpp (and the SOURCES
# given, e.g. generated ones), exposing the folder's headers under its path in src/ (in the
# project, for a folder outside src/), and one GoogleTest binary from the *_test.cpp files
# beside them when tests are built.
function(quorx_folder)
    cmake_parse_arguments(Q "LEAKY_SYSTEM_LIBRARIES" "NAME;TESTS" "DEPS;TEST_DEPS;SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    list(FILTER sources EXCLUDE REGEX "_(test|fuzz)\\.cpp$")
    if(sources OR Q_SOURCES)
        add_library(${Q_NAME} ${sources} ${Q_SOURCES})
        target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS})
    else()
        add_library(${Q_NAME} INTERFACE)
        target_link_libraries(${Q_NAME} INTERFACE ${Q_DEPS})
    endif()
    # The headers' prefix: the folder's path in src/, or in the project for a folder elsewhere.
    file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(prefix MATCHES "^\\.\\./")
        file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    quorx_expose(${Q_NAME} ${CMAKE_CURRENT_SOURCE_DIR} ${prefix})
    if(tests AND BUILD_TESTING)
        add_executable(${Q_TESTS} ${tests})
        target_link_libraries(${Q_TESTS} PRIVATE ${Q_NAME} quorx_fake ${Q_TEST_DEPS}
                              GTest::gtest GTest::gtest_main)
        if(Q_LEAKY_SYSTEM_LIBRARIES)
            quorx_discover_tests(${Q_TESTS} LEAKY_SYSTEM_LIBRARIES)
        else()
            quorx_discover_tests(${Q_TESTS})
        endif()
    endif()
endfunction()

# quorx_fuzz_target(<name> SOURCES <sources...> SEES <libraries...> LINKS <libraries...>)
# A libFuzzer target (clang only, and only where the tests are built, since fuzz targets share
# the tests' checks; not part of the normal build): the sources under test are compiled into it
# so that they are instrumented, with the include roots of the SEES libraries and linked with
# the LINKS libraries (which stay uninstrumented).
#   ninja <name> && ./<name> -max_total_time=60
function(quorx_fuzz_target name)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT BUILD_TESTING OR EMSCRIPTEN)
        return()
    endif()
    cmake_parse_arguments(F "" "" "SOURCES;SEES;LINKS" ${ARGN})
    add_executable(${name} EXCLUDE_FROM_ALL ${F_SOURCES})
    foreach(library IN LISTS F_SEES)
        target_include_directories(${name} PRIVATE
                                   $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_link_libraries(${name} PRIVATE ${F_LINKS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
