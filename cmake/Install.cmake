# Installs the library, its public headers (cmake/PublicHeaders.cmake), a
# CMake package and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS TreskV1 EXPORT TreskTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(header IN LISTS TRESK_PUBLIC_HEADERS)
  get_filename_component(folder "${header}" DIRECTORY)
  install(FILES "${CMAKE_SOURCE_DIR}/${header}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/tresk/${folder}")
endforeach()
install(EXPORT TreskTargets NAMESPACE Tresk:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tresk)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/TreskConfig.cmake.in
  ${CMAKE_BINARY_DIR}/TreskConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tresk)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/TreskConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/TreskConfig.cmake ${CMAKE_BINARY_DIR}/TreskConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tresk)
# tresk.pc lies in <prefix>/<libdir>/pkgconfig and names the prefix relative
# to itself.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  message(FATAL_ERROR "tresk.pc needs CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR relative to the prefix")
endif()
file(RELATIVE_PATH TRESK_PC_PREFIX_FROM_PCFILEDIR "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" TRESK_PC_PREFIX_FROM_PCFILEDIR "${TRESK_PC_PREFIX_FROM_PCFILEDIR}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/tresk.pc.in ${CMAKE_BINARY_DIR}/tresk.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tresk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
