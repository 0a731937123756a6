# Writes each entry of a compilation database as one line of OUTPUT: the
# source, the directory and the command, separated by tabs. Reads the JSON
# with CMake itself, so the checks need no other JSON tool.
#   cmake -DDATABASE=compile_commands.json -DOUTPUT=entries -P compile-entries.cmake
file(READ "${DATABASE}" json)
string(JSON count LENGTH "${json}")
file(WRITE "${OUTPUT}" "")
if(count EQUAL 0)
  return()
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON source GET "${json}" ${i} file)
  string(JSON directory GET "${json}" ${i} directory)
  string(JSON command GET "${json}" ${i} command)
  file(APPEND "${OUTPUT}" "${source}\t${directory}\t${command}\n")
endforeach()
