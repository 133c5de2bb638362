# Run by CPack in its staging tree before it builds the Debian package (CPACK_PRE_BUILD_SCRIPTS),
# doing what Debian's own packaging tools would: binaries stripped, their .comment and .note
# sections too (as dh_strip does); the changelog written in Debian's format for a native
# package; and, as dh_compress does, the manual pages, the changelog and every document over
# 4 KiB except the copyright file compressed with gzip -9n (best, without name or time, so that
# the bytes are reproducible). `cmake --install` leaves all of this alone.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(docs ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME})

function(quorx_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${ARGN}: ${failed}")
    endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${file})
        file(READ ${file} magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")  # ELF
            quorx_run(${CPACK_QUORX_STRIP} --remove-section=.comment --remove-section=.note ${file})
        endif()
    endif()
endforeach()

# The changelog's date is SOURCE_DATE_EPOCH's (set by debian_package_config.cmake), which
# string(TIMESTAMP) takes in place of the clock.
string(TIMESTAMP QUORX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CPACK_QUORX_CHANGELOG} ${docs}/changelog @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB_RECURSE compress ${root}/*)
list(FILTER compress INCLUDE REGEX "/man/man[1-9]/[^/]+\\.[1-9]$")
file(GLOB_RECURSE documents LIST_DIRECTORIES false ${docs}/*)
list(FILTER documents EXCLUDE REGEX "/copyright$")
foreach(document IN LISTS documents)
    file(SIZE ${document} size)
    if(size GREATER 4096 OR document STREQUAL "${docs}/changelog")
        list(APPEND compress ${document})
    endif()
endforeach()
foreach(file IN LISTS compress)
    quorx_run(gzip -9nf ${file})
endforeach()
