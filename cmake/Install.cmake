# Installs the library, its headers, a CMake package and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS TreskV1 EXPORT TreskTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(folder platform core geometry treefiles units)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${folder}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tresk
    FILES_MATCHING PATTERN "*.h")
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
