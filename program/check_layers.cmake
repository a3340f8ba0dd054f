# Fails when a file of a program folder includes a header of a folder that
# does not stand below it (program/layers.cmake). Run at every build before
# the program's libraries, and by hand:
#   cmake -DSOURCE_DIR=<checkout> [-DSTAMP=<file>] -P program/check_layers.cmake
# The runtime's headers are included by their paths inside runtime/ ("ui/ui.h"),
# which name no program folder, so they are open to every folder.
cmake_minimum_required(VERSION 3.22)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR not given")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
tavrel_read_layers()

# The deepest program folder that `path` lies in (steps/input, not steps), or "".
function(folder_of path out)
  set(found "")
  foreach(folder ${TAVREL_FOLDERS})
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${folder}/" AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(folder ${TAVREL_FOLDERS})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(REMOVE_DUPLICATES sources)

set(faults "")
foreach(source ${sources})
  folder_of(${source} owner)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    folder_of(${header} target)
    if(target AND NOT target STREQUAL owner AND NOT target IN_LIST TAVREL_BELOW_${owner})
      list(APPEND faults "${source} includes \"${header}\": ${target}/ does not stand below ${owner}/")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the order of the program's folders (program/layers.cmake):\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
