# The web layer: the Windows API subset on a web page, for programs built
# with emscripten. Included by winapi/CMakeLists.txt in an emscripten tree.
set(FLINKOR_WEB_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "The web layer's sources")

# The page downloads the program: no exception or type-info machinery in the
# code that goes into it (the conformance suite's GoogleTest keeps both).
function(flinkor_web_small target)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
endfunction()

add_library(flinkor_winapi STATIC
  web/button.cpp
  web/classes.cpp
  web/default_proc.cpp
  web/driver.cpp
  web/message_box.cpp
  web/paint.cpp
  web/process.cpp
  web/queue.cpp
  web/window_life_hooks.cpp
  web/windows.cpp)
target_include_directories(flinkor_winapi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(flinkor_winapi PUBLIC flinkor_core)
flinkor_warnings(flinkor_winapi)
flinkor_web_small(flinkor_winapi)
flinkor_web_small(flinkor_core)
# GetMessageA sleeps in flinkor_wait_input until the page reports input;
# Asyncify lets the program's stack wait there while the page runs.
target_link_options(flinkor_winapi INTERFACE
  "SHELL:--js-library ${FLINKOR_WEB_DIR}/library.js"
  -sASYNCIFY "-sASYNCIFY_IMPORTS=['flinkor_wait_input']" -sASYNCIFY_STACK_SIZE=16384
  -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sFILESYSTEM=0
  # Nothing of the program below 64 KiB: the platform tells a resource
  # number from a string pointer by the high word (IS_INTRESOURCE).
  -sGLOBAL_BASE=65536)
set_property(TARGET flinkor_winapi APPEND PROPERTY INTERFACE_LINK_DEPENDS ${FLINKOR_WEB_DIR}/library.js)

add_library(flinkor_winapi_main STATIC web/main.cpp)
target_link_libraries(flinkor_winapi_main PUBLIC flinkor_winapi)
flinkor_warnings(flinkor_winapi_main)

set(FLINKOR_WEB_PAGE_FILES desktop.js input.js style.css CACHE INTERNAL "The page's own files")

# flinkor_web_page(TARGET DIR HTML): puts TARGET's .js and .wasm into DIR
# together with the page's scripts, its style and the page HTML (a file of
# page/ or an absolute path).
function(flinkor_web_page target dir html)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir} SUFFIX .js)
  if(NOT IS_ABSOLUTE ${html})
    set(html ${FLINKOR_WEB_DIR}/page/${html})
  endif()
  set(copies)
  foreach(file IN LISTS FLINKOR_WEB_PAGE_FILES)
    list(APPEND copies ${FLINKOR_WEB_DIR}/page/${file})
  endforeach()
  get_filename_component(html_name ${html} NAME)
  add_custom_command(OUTPUT ${dir}/${html_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${copies} ${html} ${dir}
    DEPENDS ${copies} ${html}
    COMMENT "Page files for ${target}")
  add_custom_target(${target}_page ALL DEPENDS ${dir}/${html_name})
endfunction()

# flinkor_add_browser_test(NAME SCRIPT DIR): a CTest test that runs
# tests/web/SCRIPT with node, which serves DIR on 127.0.0.1 and drives
# Chromium with Playwright.
function(flinkor_add_browser_test name script dir)
  find_program(FLINKOR_NODE node REQUIRED)
  add_test(NAME ${name} COMMAND ${FLINKOR_NODE} ${PROJECT_SOURCE_DIR}/tests/web/${script} ${dir})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS web
                       ENVIRONMENT "FLINKOR_WEB_OUTPUT=${CMAKE_BINARY_DIR}")
endfunction()
