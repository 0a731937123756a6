# The hardening a Debian package is built with, for every native target:
# the flags dpkg-buildflags gives with hardening=+all, so that the .deb we
# make is what the distribution would make of it. The build type keeps its
# own optimisation and debug flags, and the source paths are mapped by
# FlinkorReproducible.cmake, so dpkg's are left out.
option(FLINKOR_HARDENING "Build with the hardening flags of a Debian package (dpkg-buildflags, hardening=+all)" OFF)
if(NOT FLINKOR_HARDENING)
  return()
endif()
if(WIN32 OR EMSCRIPTEN)
  message(FATAL_ERROR "FLINKOR_HARDENING is for the native build only")
endif()

find_program(FLINKOR_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT FLINKOR_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "FLINKOR_HARDENING needs dpkg-buildflags (Debian: dpkg-dev); "
                      "or configure with -DFLINKOR_HARDENING=OFF and give your own flags")
endif()

# flinkor_dpkg_flags(KIND VARIABLE): dpkg-buildflags --get KIND as a list.
function(flinkor_dpkg_flags kind variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${FLINKOR_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9sz]?|-ffile-prefix-map=.*)$")
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

flinkor_dpkg_flags(CPPFLAGS preprocessor)
flinkor_dpkg_flags(CXXFLAGS compiler)
flinkor_dpkg_flags(LDFLAGS linker)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR FLINKOR_SANITIZE)
  # Fortify needs the optimiser (glibc warns without it), as in a Debian
  # build with DEB_BUILD_OPTIONS=noopt; and AddressSanitizer checks those
  # calls itself, through interceptors the fortified variants bypass.
  list(FILTER preprocessor EXCLUDE REGEX "^-D_FORTIFY_SOURCE=")
endif()

# Debian 12's dpkg predates these two; later releases add them to
# hardening=+all on amd64.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "FLINKOR_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported} AND NOT flag IN_LIST compiler)
    list(APPEND compiler ${flag})
  endif()
endforeach()

# PIE: Debian's GCC makes it by default, but not every compiler does.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

add_compile_options(${preprocessor} ${compiler})
add_link_options(${linker})
string(REPLACE ";" " " shown "${preprocessor};${compiler};${linker}")
message(STATUS "Hardening: ${shown}")
