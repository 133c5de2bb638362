# The browser build, configured with emcmake (make web): the portable layers, the browser
# machine and the page, into ${CMAKE_BINARY_DIR}/page (index.html, quorx.js, quorx.wasm).
# The stored pictures are encoded at build time by a program that must run here, so the
# encoder comes from a build for this machine: QUORX_HOST_ENCODER is its path.
set(QUORX_HOST_ENCODER "" CACHE FILEPATH "quorx_encode built for the machine that builds the page")
if(NOT EXISTS "${QUORX_HOST_ENCODER}")
    message(FATAL_ERROR "The browser build needs QUORX_HOST_ENCODER, the path of a quorx_encode "
                        "built for this machine (make web builds one in build/ and passes it)")
endif()
add_executable(quorx_encode IMPORTED)
set_target_properties(quorx_encode PROPERTIES IMPORTED_LOCATION "${QUORX_HOST_ENCODER}")

# emcc's JavaScript optimiser loads acorn from the system's node modules.
find_path(QUORX_NODE_MODULES acorn/package.json
          PATHS /usr/share/nodejs /usr/lib/nodejs /usr/local/lib/node_modules
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORX_NODE_MODULES)
    message(FATAL_ERROR "emcc needs the node module acorn (Debian: node-acorn)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUORX_NODE_MODULES})

include(QuorxLayers)
quorx_add_layers()

set(web_dir ${PROJECT_SOURCE_DIR}/src/platform/web)
set(page_dir ${CMAKE_BINARY_DIR}/page)
add_executable(quorx_page src/web_main.cpp)
target_link_libraries(quorx_page PRIVATE quorx_menu quorx_web)
set_target_properties(quorx_page PROPERTIES
    OUTPUT_NAME quorx SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page_dir}
    LINK_DEPENDS "${web_dir}/quorx_library.js;${web_dir}/key_table.js")
# Asyncify lets the program's own loops wait: the two imports below give the browser its time
# and resume the program where it was. The program's calls nest deeper than Asyncify's default
# room for a saved stack.
target_link_options(quorx_page PRIVATE
    -sASYNCIFY -sASYNCIFY_IMPORTS=[quorx_wait,quorx_page_end] -sASYNCIFY_STACK_SIZE=65536
    -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sINCOMING_MODULE_JS_API=[]
    --js-library ${web_dir}/quorx_library.js --pre-js ${web_dir}/key_table.js)
add_custom_command(OUTPUT ${page_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${page_dir}/index.html
    DEPENDS ${web_dir}/index.html VERBATIM)
add_custom_target(quorx_page_html ALL DEPENDS ${page_dir}/index.html)
