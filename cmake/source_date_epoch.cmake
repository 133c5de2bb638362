# SOURCE_DATE_EPOCH, the one time the package carries (every file's, the archives', the
# changelog's), as reproducible builds define it: the caller's when set; else the time of the
# source's last commit, when the source folder is a git checkout of its own (not a folder
# inside some other repository); else a fixed time, the day version 1.0.0 was released.
# Included by the package's CPack configuration; run as a script it prints the value:
#   cmake -DSOURCE_DIR=<source folder> -P source_date_epoch.cmake
set(QUORX_FALLBACK_EPOCH 1797811200)  # 2026-12-21 00:00:00 UTC

function(quorx_source_date_epoch source out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    set(epoch ${QUORX_FALLBACK_EPOCH})
    find_program(QUORX_GIT git)
    if(QUORX_GIT)
        execute_process(COMMAND ${QUORX_GIT} -C ${source} rev-parse --show-toplevel
                        OUTPUT_VARIABLE top RESULT_VARIABLE failed
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        file(REAL_PATH "${source}" source_path)
        if(NOT failed AND top)
            file(REAL_PATH "${top}" top_path)
        endif()
        if(NOT failed AND top_path STREQUAL source_path)
            execute_process(COMMAND ${QUORX_GIT} -C ${source} log -1 --format=%ct
                            OUTPUT_VARIABLE committed RESULT_VARIABLE failed
                            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(NOT failed AND committed MATCHES "^[0-9]+$")
                set(epoch ${committed})
            endif()
        endif()
    endif()
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT SOURCE_DIR)
        message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source folder> -P source_date_epoch.cmake")
    endif()
    quorx_source_date_epoch(${SOURCE_DIR} epoch)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${epoch})
endif()
