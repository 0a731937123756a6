# Helpers shared by every CMakeLists of the project.

# Warnings on our own code. They become errors only where asked for
# (CMAKE_COMPILE_WARNING_AS_ERROR, which the presets and so CI turn on): a
# distribution's build type and flags, or a newer compiler, bring warnings
# nobody has seen yet, and these must not stop its build.
function(flinkor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(FLINKOR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

set(FLINKOR_TOOLS_DIR ${CMAKE_SOURCE_DIR}/tests/tools)

# flinkor_add_test(NAME SOURCES ... [LIBS ...] [DISPLAY] [WINDOW_MANAGER] [TIMEOUT s])
# Builds a GoogleTest executable and registers it with CTest. DISPLAY runs it
# on a private Xvfb; WINDOW_MANAGER adds a real window manager on that
# display. A cross-built test runs under Wine.
function(flinkor_add_test name)
  cmake_parse_arguments(ARG "DISPLAY;WINDOW_MANAGER" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  flinkor_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(WIN32)
    target_link_options(${name} PRIVATE -static)
  endif()

  set(command $<TARGET_FILE:${name}>)
  if(WIN32)
    set(command ${FLINKOR_TOOLS_DIR}/wine-run ${command})
  endif()
  if(ARG_DISPLAY OR ARG_WINDOW_MANAGER OR WIN32)
    set(runner ${FLINKOR_TOOLS_DIR}/with-display)
    if(ARG_WINDOW_MANAGER)
      list(APPEND runner --window-manager openbox)
    endif()
    set(command ${runner} -- ${command})
  endif()
  add_test(NAME ${name} COMMAND ${command})

  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(WIN32)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix
                                            ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
  endif()
endfunction()
