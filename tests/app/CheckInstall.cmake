# Installs the build into a fresh prefix and checks what a desktop finds there.
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
include(GNUInstallDirs)
foreach(path
    ${CMAKE_INSTALL_LIBDIR}/kadrello/${PROGRAM}
    ${CMAKE_INSTALL_LIBDIR}/kadrello/Schablonen/MaskList.qjx
    ${CMAKE_INSTALL_LIBDIR}/kadrello/Schablonen/Biometrisch_35x45.msk
    bin/${PROGRAM}
    share/applications/kadrello.desktop
    share/icons/hicolor/scalable/apps/kadrello.svg)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ_SYMLINK ${prefix}/bin/${PROGRAM} target)
if(NOT target STREQUAL "../${CMAKE_INSTALL_LIBDIR}/kadrello/${PROGRAM}")
  message(FATAL_ERROR "bin/${PROGRAM} points to ${target}")
endif()
file(STRINGS ${prefix}/share/applications/kadrello.desktop execLine REGEX "^Exec=")
if(NOT execLine STREQUAL "Exec=${PROGRAM}")
  message(FATAL_ERROR "menu entry starts ${execLine}")
endif()
execute_process(COMMAND desktop-file-validate ${prefix}/share/applications/kadrello.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(REMOVE_RECURSE ${prefix})
