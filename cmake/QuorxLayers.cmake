# The program's layers, each added after every layer it may see: the machine and its hosts, the
# services over it, the stored pictures, the records, the screen helpers, the game and the
# menus. Which layer sees which is each folder's DEPS (the records see the services alone, not
# the pictures; only the menus see the pictures). The native build and the browser build add
# the same.
macro(quorx_add_layers)
    foreach(layer platform services screens records ui game menu)
        add_subdirectory(${PROJECT_SOURCE_DIR}/src/${layer} ${PROJECT_BINARY_DIR}/src/${layer})
    endforeach()
endmacro()
