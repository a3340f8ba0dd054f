# Fails when the program folder holds anything that is neither a copy of
# something in resources/ nor a program built here (an ELF executable at its
# top): tests write what they make under their own temporary folder or their
# test home, never beside the program and its real files.
#   cmake -DPROGRAM_DIR=<build/bin> -DRESOURCES_DIR=<resources> -P check_program_folder.cmake
cmake_minimum_required(VERSION 3.22)

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${PROGRAM_DIR}" "${PROGRAM_DIR}/*")
list(SORT entries)
set(strays "")
foreach(rel IN LISTS entries)
  if(EXISTS "${RESOURCES_DIR}/${rel}")
    continue()
  endif()
  set(path "${PROGRAM_DIR}/${rel}")
  if(NOT rel MATCHES "/" AND NOT IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    file(READ "${path}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      continue()
    endif()
  endif()
  list(APPEND strays "${rel}")
endforeach()

if(strays)
  list(JOIN strays "\n  " shown)
  message(FATAL_ERROR
    "The program folder ${PROGRAM_DIR} holds what is neither from resources/ nor a program built here:\n"
    "  ${shown}\n"
    "A test left it there; tests write under a temporary folder or the test home. "
    "Delete these once the test is mended.")
endif()
list(LENGTH entries count)
message(STATUS "The program folder holds only resources and programs (${count} entries).")
