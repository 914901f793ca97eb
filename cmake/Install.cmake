# Installing exchcore: the libraries with versioned sonames, the plug-ins and engines in a folder of
# their own, the programs, the public headers, the Geo data, a CMake package, a pkg-config file and
# a Debian package. Every path inside the tree is relative, so an installed tree (or an unpacked
# package) works wherever it lies.
include(CMakePackageConfigHelpers)

set(EXCHCORE_PLUGIN_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/exchcore/plugins)
set(EXCHCORE_HEADER_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/exchcore)
set(EXCHCORE_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/exchcore)

# Run paths: programs find the libraries from bin/, plug-ins from lib/exchcore/plugins/.
file(RELATIVE_PATH exchcore_lib_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH exchcore_lib_from_plugins
  ${CMAKE_INSTALL_FULL_LIBDIR}/exchcore/plugins ${CMAKE_INSTALL_FULL_LIBDIR})

set(exchcore_programs exchange scanhost)
set(exchcore_plugins shapeplug drawingplug drawingengine scanpanel)
foreach(program ${exchcore_programs})
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${exchcore_lib_from_bin}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
foreach(plugin ${exchcore_plugins})
  if(TARGET ${plugin})
    set_target_properties(${plugin} PROPERTIES INSTALL_RPATH "$ORIGIN/${exchcore_lib_from_plugins}")
    install(TARGETS ${plugin} LIBRARY DESTINATION ${EXCHCORE_PLUGIN_INSTALL_DIR})
  endif()
endforeach()

set_target_properties(qelutils PROPERTIES EXPORT_NAME qelutils INSTALL_RPATH "$ORIGIN")
set_target_properties(exchcore PROPERTIES EXPORT_NAME exchcore INSTALL_RPATH "$ORIGIN")
install(TARGETS qelutils exchcore EXPORT exchcoreTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${EXCHCORE_HEADER_INSTALL_DIR})

# Public headers: the chief headers and every family of the core, the platform's headers that they
# include. The catalogue's internals (detail/) stay out.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/core/ DESTINATION ${EXCHCORE_HEADER_INSTALL_DIR}
  FILES_MATCHING PATTERN "*.h"
  PATTERN "catalogue/detail" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/generated/IEVersion.h DESTINATION ${EXCHCORE_HEADER_INSTALL_DIR})
# The callback contract of drawing engines, for engines built outside the project: its folder as
# it stands, so that engines include <drawing/IIEDrawingImportCallback.h> there as here.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/drawingengine/include/
  DESTINATION ${EXCHCORE_HEADER_INSTALL_DIR} FILES_MATCHING PATTERN "*.h")
foreach(part qelutils qelmath wince)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/${part}/ DESTINATION ${EXCHCORE_HEADER_INSTALL_DIR}/platform
    FILES_MATCHING PATTERN "*.h" PATTERN "detail" EXCLUDE)
endforeach()

# The host's Geo data as the build made it.
install(DIRECTORY ${EXCHCORE_OUT}/Geo DESTINATION ${CMAKE_INSTALL_DATADIR}/exchcore)

install(EXPORT exchcoreTargets NAMESPACE exchcore:: DESTINATION ${EXCHCORE_CMAKE_INSTALL_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/exchcoreConfig.cmake.in
  ${CMAKE_BINARY_DIR}/exchcoreConfig.cmake INSTALL_DESTINATION ${EXCHCORE_CMAKE_INSTALL_DIR}
  PATH_VARS EXCHCORE_PLUGIN_INSTALL_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/exchcoreConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/exchcoreConfig.cmake ${CMAKE_BINARY_DIR}/exchcoreConfigVersion.cmake
  DESTINATION ${EXCHCORE_CMAKE_INSTALL_DIR})

configure_file(${CMAKE_SOURCE_DIR}/cmake/exchcore.pc.in ${CMAKE_BINARY_DIR}/exchcore.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/exchcore.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/exchcore)

# The Debian package: its dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME exchcore)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "exchcore developers <exchcore@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Survey data import/export component with shapefile and drawing plug-ins")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
