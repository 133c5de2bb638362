# Read by CPack before it builds the package (CPACK_PROJECT_CONFIG_FILE): SOURCE_DATE_EPOCH is
# set for the rest of the run when the caller has not set it. CPack gives that time to every
# file, folder and member of the .deb, and the changelog takes its date from it, so the same
# commit packs to the same bytes whenever and wherever it is built.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
quorx_source_date_epoch(${CPACK_QUORX_SOURCE_DIR} epoch)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
