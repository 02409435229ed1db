# Proves the public headers self-contained: each one is compiled in a
# translation unit of its own that sees only the public headers, as a host
# sees them once installed, so a public header that includes an internal one
# (or misses an include) does not build.

set(tresk_check_root "${CMAKE_BINARY_DIR}/public-headers")
# The include tree holds links to the public headers alone; it is made anew
# at each configure, so a header that became internal is gone from it.
file(REMOVE_RECURSE "${tresk_check_root}/include")
set(tresk_check_sources "")
foreach(header IN LISTS TRESK_PUBLIC_HEADERS)
  get_filename_component(folder "${header}" DIRECTORY)
  file(MAKE_DIRECTORY "${tresk_check_root}/include/tresk/${folder}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${header}" "${tresk_check_root}/include/tresk/${header}" SYMBOLIC)
  string(REGEX REPLACE "\\.h$" ".cpp" source "${tresk_check_root}/sources/${header}")
  file(CONFIGURE OUTPUT "${source}" CONTENT "#include <tresk/${header}>\n")
  list(APPEND tresk_check_sources "${source}")
endforeach()

add_library(tresk_public_headers_check OBJECT ${tresk_check_sources})
target_include_directories(tresk_public_headers_check PRIVATE "${tresk_check_root}/include")
target_link_libraries(tresk_public_headers_check PRIVATE tresk_options)
