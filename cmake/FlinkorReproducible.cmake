# The same commit builds the same binaries wherever and whenever it is
# built: no build paths in them, no link time in the exe. (The packages'
# time stamps: FlinkorPackage.cmake.)

if(NOT EMSCRIPTEN)
  # Paths reach the binaries through debug info and __FILE__, and the
  # linker's build id hashes the debug info before the package strips it.
  # The build tree is named after the source tree, as it often lies in it.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
if(WIN32)
  # The PE header's TimeDateStamp would otherwise be the link time.
  add_link_options(-Wl,--no-insert-timestamp)
endif()
