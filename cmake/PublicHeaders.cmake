# The headers hosts get: every header of the library's folders except those
# whose opening comment says they are internal ("Internal to the library.",
# "Internal to the window layer."). The list is read when the build is
# configured: marking a header internal takes effect at the next configure.

set(TRESK_HEADER_FOLDERS platform core geometry treefiles print units export dialogs)

# tresk_public_headers(<variable>): the public headers, relative to the
# source root ("platform/base/String.h").
function(tresk_public_headers variable)
  set(headers "")
  foreach(folder IN LISTS TRESK_HEADER_FOLDERS)
    file(GLOB_RECURSE found RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
    list(SORT found)
    foreach(header IN LISTS found)
      file(READ "${CMAKE_SOURCE_DIR}/${header}" text LIMIT 4096)
      string(REGEX MATCH "^(//[^\n]*\n)+" comment "${text}")
      # The note may be wrapped onto the comment's next line.
      string(REGEX REPLACE "\n// ?" " " comment "${comment}")
      if(NOT comment MATCHES "Internal to the ")
        list(APPEND headers "${header}")
      endif()
    endforeach()
  endforeach()
  set(${variable} "${headers}" PARENT_SCOPE)
endfunction()

tresk_public_headers(TRESK_PUBLIC_HEADERS)
