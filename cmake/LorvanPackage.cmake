# Installation: the programs, one library (liblorvan) made of the
# subsystem libraries' objects, the public headers under include/lorvan/,
# a CMake package (find_package(lorvan CONFIG) -> lorvan::lorvan), a
# pkg-config file, the bundled grammar under share/lorvan/ and the manual
# pages.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Every lorvan_* static library that lorvan_app needs, directly or not.
function(lorvan_collect_parts target out_var)
  set(seen ${${out_var}})
  get_target_property(deps ${target} LINK_LIBRARIES)
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(dep IN LISTS deps iface)
    if(TARGET ${dep} AND dep MATCHES "^lorvan_" AND NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      lorvan_collect_parts(${dep} seen)
    endif()
  endforeach()
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

set(lorvan_parts lorvan_app)
lorvan_collect_parts(lorvan_app lorvan_parts)
set(lorvan_objects)
foreach(part IN LISTS lorvan_parts)
  get_target_property(type ${part} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    list(APPEND lorvan_objects $<TARGET_OBJECTS:${part}>)
  endif()
endforeach()

add_library(lorvan STATIC ${lorvan_objects})
add_library(lorvan::lorvan ALIAS lorvan)
set_target_properties(lorvan PROPERTIES LINKER_LANGUAGE CXX)
target_compile_features(lorvan INTERFACE cxx_std_20)
target_include_directories(lorvan INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

set(LORVAN_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/lorvan)
set(LORVAN_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lorvan)

install(TARGETS lorvan EXPORT lorvanTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS parsedemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(tool token treesvg)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# What an embedding program includes: the interface and what it includes.
install(FILES include/lorvan.h include/parse_tree.h include/strbufs.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lorvan)

install(DIRECTORY data/ DESTINATION ${LORVAN_DATA_INSTALL_DIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES man/parsedemo.1 man/token.1 man/treesvg.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(EXPORT lorvanTargets NAMESPACE lorvan:: DESTINATION ${LORVAN_CMAKE_INSTALL_DIR})
configure_package_config_file(cmake/lorvanConfig.cmake.in ${PROJECT_BINARY_DIR}/lorvanConfig.cmake
                              INSTALL_DESTINATION ${LORVAN_CMAKE_INSTALL_DIR}
                              PATH_VARS LORVAN_DATA_INSTALL_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/lorvanConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/lorvanConfig.cmake ${PROJECT_BINARY_DIR}/lorvanConfigVersion.cmake
        DESTINATION ${LORVAN_CMAKE_INSTALL_DIR})

# The pkg-config file finds the prefix from its own place, so an install
# with --prefix works wherever it lands.
file(RELATIVE_PATH LORVAN_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
configure_file(cmake/lorvan.pc.in ${PROJECT_BINARY_DIR}/lorvan.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lorvan.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
