# The browser build, configured with emcmake (make web): the portable layers, the browser
# machine and the page, into ${CMAKE_BINARY_DIR}/page (index.html, quorx.js, quorx.wasm, and
# for an installed page that works offline its manifest, icons and service worker).
# The stored pictures are encoded and the icons drawn at build time by programs that must run
# here, so they come from a build for this machine: QUORX_HOST_ENCODER and QUORX_HOST_ICON are
# their paths.
set(QUORX_HOST_ENCODER "" CACHE FILEPATH "quorx_encode built for the machine that builds the page")
set(QUORX_HOST_ICON "" CACHE FILEPATH "quorx_icon built for the machine that builds the page")
foreach(tool QUORX_HOST_ENCODER QUORX_HOST_ICON)
    if(NOT EXISTS "${${tool}}")
        message(FATAL_ERROR "The browser build needs ${tool}, the path of a program built for "
                            "this machine (make web builds them in build/ and passes them)")
    endif()
endforeach()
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
    LINK_DEPENDS "${web_dir}/quorx_library.js;${web_dir}/key_table.js;${web_dir}/touch_gestures.js")
# Asyncify lets the program's own loops wait: the two imports below give the browser its time
# and resume the program where it was. The program's calls nest deeper than Asyncify's default
# room for a saved stack.
target_link_options(quorx_page PRIVATE
    -sASYNCIFY -sASYNCIFY_IMPORTS=[quorx_wait,quorx_page_end] -sASYNCIFY_STACK_SIZE=65536
    -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sINCOMING_MODULE_JS_API=[]
    --js-library ${web_dir}/quorx_library.js "SHELL:--pre-js ${web_dir}/key_table.js"
    "SHELL:--pre-js ${web_dir}/touch_gestures.js")

# The page's other files as they are, and its icons drawn from the title art: the plain ones and
# the maskable ones (which a system cuts to its own shape).
set(page_files "")
foreach(name index.html page.css start.js page_layout.js page_layout.css manifest.webmanifest)
    add_custom_command(OUTPUT ${page_dir}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/${name} ${page_dir}/${name}
        DEPENDS ${web_dir}/${name} VERBATIM)
    list(APPEND page_files ${page_dir}/${name})
endforeach()
set(icon_root ${CMAKE_BINARY_DIR}/icons)
set(art_dir ${PROJECT_SOURCE_DIR}/src/screens/art)
# The icon tool lays them out as an icon theme does; the page takes them under names of its own.
function(quorx_page_icons kind prefix)
    set(outputs "")
    set(copies "")
    foreach(size ${ARGN})
        set(output ${page_dir}/${prefix}${size}.png)
        list(APPEND outputs ${output})
        list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy
             ${icon_root}/${kind}/${size}x${size}/apps/quorx.png ${output})
    endforeach()
    set(maskable "")
    if(kind STREQUAL "maskable")
        set(maskable --maskable)
    endif()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${QUORX_HOST_ICON} ${maskable} ${art_dir} ${icon_root}/${kind} quorx ${ARGN}
        ${copies}
        DEPENDS ${QUORX_HOST_ICON} ${art_dir}/title.art
        COMMENT "Drawing the page's ${kind} icons from the title art" VERBATIM)
    set(page_files ${page_files} ${outputs} PARENT_SCOPE)
endfunction()
quorx_page_icons(plain icon- 192 512)
quorx_page_icons(maskable icon-maskable- 192 384)

# The service worker names the build by a hash of every other file of the page, so that a new
# build is a new worker to the browser (web_page_build.cmake); then every file that a server may
# send compressed is also there gzipped (NAME.gz, for a server that serves such files, as nginx's
# gzip_static does), by node, which emscripten runs on.
find_program(QUORX_NODE node REQUIRED)
set(compressed index.html page.css start.js page_layout.css page_layout.js quorx.js quorx.wasm
    manifest.webmanifest service_worker.js)
list(TRANSFORM compressed PREPEND ${page_dir}/ OUTPUT_VARIABLE compressed_sources)
list(TRANSFORM compressed_sources APPEND .gz OUTPUT_VARIABLE compressed_files)
add_custom_command(OUTPUT ${page_dir}/service_worker.js ${compressed_files}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page_dir} -DTEMPLATE=${web_dir}/service_worker.js
            -P ${PROJECT_SOURCE_DIR}/cmake/web_page_build.cmake
    COMMAND ${QUORX_NODE} ${PROJECT_SOURCE_DIR}/tools/web/gzip.mjs ${compressed_sources}
    DEPENDS ${web_dir}/service_worker.js ${PROJECT_SOURCE_DIR}/cmake/web_page_build.cmake
            ${PROJECT_SOURCE_DIR}/tools/web/gzip.mjs ${page_files} quorx_page
    COMMENT "Naming the page's build in its service worker, and compressing its files" VERBATIM)
add_custom_target(quorx_page_files ALL DEPENDS ${page_dir}/service_worker.js ${compressed_files})
