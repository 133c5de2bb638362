# The program's layers, in the order they depend on one another (each sees only those before
# it): the machine and its hosts, the services over it, the stored pictures, the records, the
# screen helpers, the game and the menus. The native build and the browser build add the same.
macro(quorx_add_layers)
    foreach(layer platform services screens records ui game menu)
        add_subdirectory(${PROJECT_SOURCE_DIR}/src/${layer} ${PROJECT_BINARY_DIR}/src/${layer})
    endforeach()
endmacro()
