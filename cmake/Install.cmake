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
configure_file(${CMAKE_SOURCE_DIR}/cmake/tresk.pc.in ${CMAKE_BINARY_DIR}/tresk.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tresk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
