# The game's identity for desktops and packages, and the CPack settings: a
# Debian package from the native tree, a zip of the exe from the Windows one.
# The version is the project's (CMakeLists.txt).

# The release the project version names; change it with the version.
set(FLINKOR_RELEASE_DATE 2026-12-12)
set(FLINKOR_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 12:00:00 +0000")

set(FLINKOR_DESCRIPTION "${PROJECT_DESCRIPTION}")
set(FLINKOR_MAINTAINER "The Flinkor developers <flinkor@example.org>")
# Desktops name the game by this id: the desktop entry and the metainfo
# files carry it.
set(FLINKOR_APP_ID io.github.flinkor.Flinkor)
# The class our layer gives the game's windows (its program name,
# capitalised), which docks match with the desktop entry.
set(FLINKOR_WM_CLASS Flinkor)
set(FLINKOR_SCREENSHOT_URL
    "https://raw.githubusercontent.com/flinkor/flinkor/v${PROJECT_VERSION}/docs/screenshot.png")
# Under the install prefix: Debian keeps games apart from other programs.
set(FLINKOR_INSTALL_GAMESDIR games CACHE STRING "Where the program is installed, relative to the prefix")

set(CPACK_PACKAGE_NAME flinkor)
set(CPACK_PACKAGE_VENDOR "The Flinkor developers")
set(CPACK_PACKAGE_CONTACT "${FLINKOR_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catch the box that runs away from your mouse pointer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A tiny desktop game. A small black-framed box labelled \"Click!\" sits in a\n"
       "fixed window and runs away from your mouse pointer: move the pointer in the\n"
       "window and the box appears; touch it and it jumps somewhere well clear of\n"
       "the pointer. Catch it with a click and you get a message. The small \"x\"\n"
       "button in the lower right corner ends the game.\n"
       "\n"
       "The game is written the Windows way and runs on X11; the same source also\n"
       "builds as a Windows program.")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
  # Depends: from the libraries the binary links (dpkg-shlibdeps).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

# Reproducible packages: every time stamp in them is the last commit's
# (SOURCE_DATE_EPOCH), or for a tree that is not a Git checkout (a release
# tarball) packed without SOURCE_DATE_EPOCH set, the release date's.
execute_process(COMMAND date -u -d "${FLINKOR_RELEASE_DATE_RFC2822}" +%s OUTPUT_VARIABLE FLINKOR_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/FlinkorCPackOptions.cmake.in ${PROJECT_BINARY_DIR}/FlinkorCPackOptions.cmake
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/FlinkorCPackOptions.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/FlinkorPackageTimes.cmake)

include(CPack)
