# What `cpack -G DEB` in the build folder packages (scripts/package.sh), and the notices every
# install carries. Included at the end of the top-level list, once every program is defined.
#
# The package is made for the Debian release of the machine that builds it: shlibdeps takes that
# release's library packages, and the version says which release it is, VERSION-1~deb12 or
# VERSION-1~deb13, so that the two differ in name and an upgrade of the system upgrades the package.

set(package_name orvane-screen-tool)
set(notices_dir ${PROJECT_BINARY_DIR}/notices)
file(MAKE_DIRECTORY ${notices_dir})
find_program(GZIP_PROGRAM gzip REQUIRED)

# Compresses a file as Debian wants it: the most compression, no name and no time stamp.
function(orvane_gzip source target)
  execute_process(COMMAND ${GZIP_PROGRAM} -9n -c ${source} OUTPUT_FILE ${target}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
endfunction()

# The manual page, with the version filled in.
configure_file(${PROJECT_SOURCE_DIR}/doc/OrvaneScreenTool.1 ${PROJECT_BINARY_DIR}/OrvaneScreenTool.1
  @ONLY)
orvane_gzip(${PROJECT_BINARY_DIR}/OrvaneScreenTool.1 ${notices_dir}/OrvaneScreenTool.1.gz)
install(FILES ${notices_dir}/OrvaneScreenTool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licences of what the programs carry: our own, and those of the static archives linked in.
get_property(carried_archives GLOBAL PROPERTY ORVANE_CARRIED_ARCHIVES)
list(REMOVE_DUPLICATES carried_archives)
list(JOIN carried_archives "\n" carried_lines)
file(WRITE ${PROJECT_BINARY_DIR}/carried-archives "${carried_lines}\n")
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/bundled-licences.sh copyright
    ${PROJECT_BINARY_DIR}/carried-archives
  OUTPUT_FILE ${notices_dir}/copyright ERROR_VARIABLE licence_problems RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  # The build goes on; the bundled_licences_listed test and the package check fail on it.
  message(WARNING "licence notices incomplete:\n${licence_problems}")
endif()
orvane_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${notices_dir}/changelog.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/packaging/bundled-licences.dep5)
install(FILES ${notices_dir}/copyright ${notices_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package_name})

if(APPLE)
  return()
endif()

# The Debian release, from /etc/os-release: ~debNN on Debian, ~IDVERSION elsewhere.
set(os_id unknown)
set(os_version_id "")
set(os_codename unstable)
set(os_name "this system")
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME|PRETTY_NAME)=")
  foreach(line IN LISTS os_release)
    if(line MATCHES "^([A-Z_]+)=\"?([^\"]*)\"?$")
      if(CMAKE_MATCH_1 STREQUAL "ID")
        set(os_id ${CMAKE_MATCH_2})
      elseif(CMAKE_MATCH_1 STREQUAL "VERSION_ID")
        set(os_version_id ${CMAKE_MATCH_2})
      elseif(CMAKE_MATCH_1 STREQUAL "VERSION_CODENAME")
        set(os_codename ${CMAKE_MATCH_2})
      elseif(CMAKE_MATCH_1 STREQUAL "PRETTY_NAME")
        set(os_name ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
endif()
if(os_version_id STREQUAL "")
  set(os_version_id ${os_codename}) # testing and unstable have no version number
endif()
if(os_id STREQUAL "debian")
  set(os_id deb)
endif()
set(debian_revision "1~${os_id}${os_version_id}")
set(package_version "${PROJECT_VERSION}-${debian_revision}")

# The Debian changelog of the package (a version with a revision must have one): one entry, dated
# as the newest release in CHANGELOG.md, which changelog.gz carries whole.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md released REGEX "^## \\[[0-9.]+\\] - ")
if(NOT released)
  message(FATAL_ERROR "CHANGELOG.md names no release (a heading \"## [VERSION] - DATE\")")
endif()
list(GET released 0 newest)
string(REGEX MATCH "[0-9]+-[0-9]+-[0-9]+$" release_date "${newest}")
execute_process(COMMAND date -u -R -d "${release_date}" OUTPUT_VARIABLE release_time
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(maintainer "Orvane developers <developers@orvane.invalid>")
file(WRITE ${notices_dir}/changelog.Debian
"${package_name} (${package_version}) ${os_codename}; urgency=medium

  * Release ${PROJECT_VERSION}, packaged by the project itself for
    ${os_name}. What changed is in changelog.gz.

 -- ${maintainer}  ${release_time}
")
orvane_gzip(${notices_dir}/changelog.Debian ${notices_dir}/changelog.Debian.gz)

# Only the package carries it, through a folder that CPack copies in.
set(package_only ${PROJECT_BINARY_DIR}/package-only)
file(REMOVE_RECURSE ${package_only})
file(MAKE_DIRECTORY ${package_only}/usr/share/doc/${package_name})
file(COPY ${notices_dir}/changelog.Debian.gz
  DESTINATION ${package_only}/usr/share/doc/${package_name})

set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tells a host application what is on the screen, as JSON")
get_property(ocr_module GLOBAL PROPERTY ORVANE_OCR_MODULE)
if(ocr_module STREQUAL "orvane_ocr_onnx")
  set(ocr_engine "a learned text detector and line recogniser (PP-OCRv4, run by the\nONNX Runtime the package carries)")
  set(ocr_depends "")
else()
  set(ocr_engine "Tesseract")
  set(ocr_depends "tesseract-ocr-chi-sim, tesseract-ocr-eng, ")
endif()
set(CPACK_PACKAGE_DESCRIPTION "\
OrvaneScreenTool is a small command-line tool that a desktop application
runs whenever it needs to know what is on the user's screen. Each run
answers one command with one line of JSON: the windows on screen front to
back, the frontmost application, the window of an application or under a
point, or the text of an image in English and Simplified Chinese, read by
${ocr_engine}.

It answers under X11 window managers, sway, KDE Plasma (KWin) and GNOME
Shell, for which it installs a GNOME Shell extension that each user
enables once.")
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${debian_revision})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libsystemd is loaded, not linked, by the KDE Plasma and GNOME window queries, so shlibdeps
# cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ocr_depends}libsystemd0")
# The ONNX Runtime library travels inside the package, beside the module that uses it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/src")
set(CPACK_STRIP_FILES ON)
# Besides what the install rules install.
set(CPACK_INSTALLED_DIRECTORIES "${package_only};/")
include(CPack)
