# cmake -DPAGE=<page folder> -DTEMPLATE=<service_worker.js> -P web_page_build.cmake
# Writes the page's service worker from TEMPLATE with the list of the files it keeps (every
# other file of the page, compressed copies aside) and the name of this build: the first 16
# digits of a SHA-256 over their names and SHA-256s and the worker's own, so that any change to
# the page makes another worker, and a build that changes nothing makes the same one.
file(GLOB files LIST_DIRECTORIES false "${PAGE}/*")
list(FILTER files EXCLUDE REGEX "/service_worker\\.js$|\\.gz$")
list(SORT files)
file(SHA256 "${TEMPLATE}" hashes)  # the worker's own code too
string(APPEND hashes "\n")
set(QUORX_PAGE_FILES "'./'")
foreach(file ${files})
    file(SHA256 "${file}" hash)
    get_filename_component(name "${file}" NAME)
    string(APPEND hashes "${name} ${hash}\n")
    string(APPEND QUORX_PAGE_FILES ", '${name}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING "${build}" 0 16 QUORX_PAGE_BUILD)
configure_file("${TEMPLATE}" "${PAGE}/service_worker.js" @ONLY)
