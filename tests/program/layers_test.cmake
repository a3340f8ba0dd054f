# The include check of the program's folders, run on small trees of its own:
# one file that includes one header, and whether the check lets it pass. A
# header is written between quotes unless the case gives its own <…>.
#   cmake -DCHECK=<program/check_layers.cmake> -DWORK=<an empty folder> -P layers_test.cmake
cmake_minimum_required(VERSION 3.22)

# file | header it includes | pass or fail
set(cases
  "app/a.cpp|mainwindow/w_main_left.h|fail"
  "app/a.cpp|services/s.h|fail"
  "runtime/ui/u.cpp|app/globals.h|fail"
  "services/s.cpp|app/declarations.h|pass"
  "controls/buttons/b.cpp|controls/skinned/k.h|pass"
  "wizard/w.cpp|controls/c.h|pass"
  "wizard/w.cpp|properties/p.h|fail"
  "wizard/w.cpp|tools/t.h|fail"
  "tools/t.cpp|controls/c.h|pass"
  "tools/t.cpp|wizard/wizard.h|fail"
  "properties/p.cpp|tools/t.h|fail"
  "steps/print/p.cpp|wizard/wizard.h|pass"
  "steps/print/p.cpp|steps/print/q.h|pass"
  "steps/print/p.cpp|steps/designer/tabpage_4.h|fail"
  "steps/input/i.h|mainwindow/w_main_left.h|fail"
  "mainwindow/m.cpp|steps/input/tabpage_1.h|pass"
  "program/main.cpp|mainwindow/w_main_left.h|pass"
  "app/a.cpp|ui/ui.h|pass"
  "app/a.cpp|<mainwindow/w_main_left.h>|fail"
  "steps/print/p.cpp|<wizard/wizard.h>|pass"
  "app/a.cpp|<QWidget>|pass"
  "app/a.cpp|../mainwindow/w_main_left.h|fail"
  "steps/print/p.cpp|../../mainwindow/w_main_left.h|fail"
  "steps/print/p.cpp|../designer/tabpage_4.h|fail"
  "steps/print/p.cpp|../../wizard/wizard.h|pass"
  "steps/print/p.cpp|./q.h|pass"
  "services/s.cpp|../app/declarations.h|pass"
  "runtime/ui/u.cpp|../../app/globals.h|fail"
  "runtime/ui/u.cpp|../core/c.h|pass")

set(wrong "")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  file(REMOVE_RECURSE ${WORK})
  if(header MATCHES "^<")
    set(spelled "${header}")
  else()
    set(spelled "\"${header}\"")
  endif()
  file(WRITE ${WORK}/${file} "#include ${spelled}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND wrong "${file} including ${header}: ${got}, expected ${expected}")
  elseif(got STREQUAL "fail")
    # The message names the file and the header.
    string(FIND "${out}" "${file} includes ${spelled}" at)
    if(at EQUAL -1)
      list(APPEND wrong "${file} including ${header}: the message does not name them:\n${out}")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "The include check judged wrongly:\n  ${text}")
endif()
