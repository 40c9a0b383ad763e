# The installed CMake package PocketforgeKit (lib/cmake/PocketforgeKit):
# the kit's console tools as imported programs, the functions of
# pocketforge-cmake(7) and that manual page. The programs themselves are
# installed by packaging/CMakeLists.txt into the export set
# PocketforgeKitTargets; PF_KIT_TOOLS names those that go into it.

set(PF_KIT_TOOLS hdrgen audpak imgpak ferry)
set(PF_KIT_PACKAGE_DIR lib/cmake/PocketforgeKit)

# Installs the package when at least one of the tools is built.
function(pf_install_kit_package)
  set(built)
  foreach(tool IN LISTS PF_KIT_TOOLS)
    if(TARGET ${tool})
      list(APPEND built ${tool})
    endif()
  endforeach()
  if(NOT built)
    return()
  endif()
  include(CMakePackageConfigHelpers)
  set(version ${CMAKE_CURRENT_BINARY_DIR}/PocketforgeKitConfigVersion.cmake)
  write_basic_package_version_file(${version} VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion
                                   ARCH_INDEPENDENT)
  install(EXPORT PocketforgeKitTargets NAMESPACE PocketforgeKit:: DESTINATION ${PF_KIT_PACKAGE_DIR})
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/PocketforgeKit/PocketforgeKitConfig.cmake
                ${CMAKE_SOURCE_DIR}/cmake/PocketforgeKit/PocketforgeKitFunctions.cmake ${version}
          DESTINATION ${PF_KIT_PACKAGE_DIR})

  set(page ${CMAKE_SOURCE_DIR}/doc/man/pocketforge-cmake.7)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man7/pocketforge-cmake.7.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man7
    COMMAND sh -c "${GZIP_PROGRAM} -9n < \"$0\" > \"$1\"" ${page} ${compressed}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(kit_package_man_page ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)
endfunction()
