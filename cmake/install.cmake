# Installation (cmake --install) and the packages (cpack): the programs to
# bin, the examples and the documents to share/doc/gravity-wall, the manual
# pages to share/man/man1. A Debian package on Linux, a zip from the Windows
# preset. tools/make-packages builds both.
include(GNUInstallDirs)

set(GW_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/gravity-wall)

# The Windows zip holds the .exe files at its top, beside the README.
if(WIN32)
  set(GW_PROGRAM_DIR .)
else()
  set(GW_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()
foreach(program gravity-wall gravity-wall-utf8 gravity-wall-report gravity-wall-design gravity-wall-studio)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${GW_PROGRAM_DIR})
  endif()
endforeach()

if(WIN32)
  # Windows users open the examples in Notepad and redirect them in cmd.exe:
  # CR LF line ends. The README as a text file.
  file(GLOB GW_EXAMPLES ${CMAKE_SOURCE_DIR}/examples/*)
  foreach(example ${GW_EXAMPLES})
    get_filename_component(name ${example} NAME)
    file(READ ${example} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/examples-crlf/${name} "${text}")
  endforeach()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/examples-crlf/ DESTINATION examples)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
  install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION . RENAME CHANGELOG.txt)
else()
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${GW_DOC_DIR}/examples)
  # docs/ kept as a folder, so that the README's links to its figures hold.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs DESTINATION ${GW_DOC_DIR})
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION ${GW_DOC_DIR})
  # Manual pages of the programs built (the Debian package compresses them,
  # cmake/debian/compress-man-pages.cmake).
  foreach(program gravity-wall gravity-wall-utf8 gravity-wall-report gravity-wall-design gravity-wall-studio)
    if(TARGET ${program} AND EXISTS ${CMAKE_SOURCE_DIR}/man/${program}.1)
      install(FILES ${CMAKE_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
  endforeach()
  # What Debian asks of every package: the copyright and a changelog (a
  # native package's, changelog.gz).
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
                     COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/cmake/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog)
  add_custom_target(debian-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${GW_DOC_DIR})
endif()

set(CPACK_PACKAGE_NAME gravity-wall)
set(CPACK_PACKAGE_VENDOR "gravity-wall")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design check of a gravity retaining wall")
set(CPACK_PACKAGE_DESCRIPTION [=[
gravity-wall asks for the design conditions of a gravity retaining wall
and prints the whole design calculation: self-weight and centroid,
buoyancy and water pressure, the active earth pressure by the trial wedge
method for the normal and the seismic condition, the load summaries and
the checks against overturning, sliding and bearing. Its reports are
Japanese in code page 932 and compare byte for byte with the reports
engineers hold. gravity-wall-report writes the same calculation as
structured results and as a drawn calculation report (HTML, SVG, DXF);
gravity-wall-design runs design studies and finds the lightest section
that passes; gravity-wall-studio puts the whole design loop on one page in
the browser, from a local server; gravity-wall-utf8 runs the calculator on
a UTF-8 terminal.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME gravity-wall-${PROJECT_VERSION}-windows-x64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "gravity-wall maintainers <maintainers@gravity-wall.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://gravity-wall.invalid/")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # gravity-wall-studio opens its page in the default browser with xdg-open.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian/compress-man-pages.cmake)
endif()
include(CPack)
