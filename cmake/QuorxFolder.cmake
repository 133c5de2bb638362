# quorx_folder(NAME <lib> TESTS <test binary> DEPS <libs...> [TEST_DEPS <libs...>])
# A library from every .cpp of the folder except *_test.cpp and *_fuzz.cpp, and one GoogleTest
# binary from the *_test.cpp files beside them.
function(quorx_folder)
    cmake_parse_arguments(Q "" "NAME;TESTS" "DEPS;TEST_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    list(FILTER sources EXCLUDE REGEX "_(test|fuzz)\\.cpp$")
    add_library(${Q_NAME} ${sources})
    target_include_directories(${Q_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS})
    if(tests AND NOT CMAKE_CROSSCOMPILING)
        add_executable(${Q_TESTS} ${tests})
        target_link_libraries(${Q_TESTS} PRIVATE ${Q_NAME} quorx_fake ${Q_TEST_DEPS}
                              GTest::gtest GTest::gtest_main)
        gtest_discover_tests(${Q_TESTS} DISCOVERY_TIMEOUT 30)
    endif()
endfunction()
