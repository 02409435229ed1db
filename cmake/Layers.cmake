# The library's layers. Each layer is an object library whose sources see the
# headers of the layers it may use and of no other, so an include that runs
# upward does not build. Which layers a layer uses is read from the layer table
# in docs/architecture.md, under "## Layers": a row names the folder in its
# first column and the layers it uses, in backticks, in its third.

set(TRESK_LAYER_TABLE "${CMAKE_SOURCE_DIR}/docs/architecture.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TRESK_LAYER_TABLE}")
file(READ "${TRESK_LAYER_TABLE}" tresk_layer_notes)
string(REGEX MATCH "\n## Layers\n[^#]*" tresk_layer_section "${tresk_layer_notes}")
string(REPLACE ";" "," tresk_layer_section "${tresk_layer_section}")
string(REPLACE "\n" ";" tresk_layer_lines "${tresk_layer_section}")
set(tresk_layer_rows "")
foreach(line IN LISTS tresk_layer_lines)
  if(line MATCHES "^\\| `[a-z/]+/?` \\|")
    list(APPEND tresk_layer_rows "${line}")
  endif()
endforeach()
if(NOT tresk_layer_rows)
  message(FATAL_ERROR "no layer table under \"## Layers\" in ${TRESK_LAYER_TABLE}")
endif()

# tresk_layer_target(<variable> <folder>): the object library of a folder
# ("platform/base" gives tresk_platform_base).
function(tresk_layer_target variable folder)
  string(REGEX REPLACE "/$" "" folder "${folder}")
  string(REPLACE "/" "_" name "${folder}")
  set(${variable} "tresk_${name}" PARENT_SCOPE)
endfunction()

# tresk_layer(<folder>): the object library of the layer in <folder>, linked to
# the layers the table lets it use and compiled into the library.
function(tresk_layer folder)
  set(uses "")
  set(found FALSE)
  foreach(row IN LISTS tresk_layer_rows)
    string(REPLACE "|" ";" columns "${row}")
    list(GET columns 1 first)
    string(STRIP "${first}" first)
    string(REGEX REPLACE "^`([a-z/]+)/?`$" "\\1" first "${first}")
    if(first STREQUAL folder)
      set(found TRUE)
      list(GET columns 3 third)
      string(REGEX MATCHALL "`[a-z/]+/?`" named "${third}")
      foreach(layer IN LISTS named)
        string(REGEX REPLACE "^`([a-z/]+)/?`$" "\\1" layer "${layer}")
        tresk_layer_target(target "${layer}")
        if(NOT TARGET ${target})
          message(FATAL_ERROR "${folder} uses ${layer}, which is not a layer built before it")
        endif()
        list(APPEND uses ${target})
      endforeach()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${folder} has no row in the layer table of ${TRESK_LAYER_TABLE}")
  endif()

  tresk_layer_target(target "${folder}")
  add_library(${target} OBJECT)
  # The layer's own include root holds only the layer's folder.
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  get_filename_component(parent "${root}/tresk/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/tresk/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
  target_link_libraries(${target} PUBLIC ${uses} PRIVATE tresk_options tresk_library_options)
  target_link_libraries(TreskV1 PRIVATE ${target})
endfunction()
