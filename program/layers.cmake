# The program's folders from the bottom up, one level a line. A folder stands
# on the levels below its own: its library links them, and its files include
# headers of its own folder and of those levels only. The folders of one level
# stand side by side and include nothing of one another.
set(TAVREL_LEVELS
  runtime
  app
  services
  controls
  wizard
  properties
  "steps/input,steps/designer,steps/print,steps/help"
  mainwindow
  program)

# Folders beside the levels, each as "folder:the level it stands on". They may
# include that level and the ones below; nothing of the program includes them.
set(TAVREL_SIDE_FOLDERS "tools:controls")

# Reads the two lists above into TAVREL_FOLDERS, every folder bottom up, and
# for each folder F: TAVREL_BELOW_<F>, the folders F may include besides its
# own, and TAVREL_ON_<F>, the folders of the level just below it, which F's
# library links (and through them all the lower ones).
macro(tavrel_read_layers)
  set(TAVREL_FOLDERS "")
  set(_below "")
  set(_previous "")
  foreach(_level ${TAVREL_LEVELS})
    string(REPLACE "," ";" _members "${_level}")
    foreach(_folder ${_members})
      list(APPEND TAVREL_FOLDERS ${_folder})
      set(TAVREL_BELOW_${_folder} ${_below})
      set(TAVREL_ON_${_folder} ${_previous})
    endforeach()
    list(APPEND _below ${_members})
    foreach(_side ${TAVREL_SIDE_FOLDERS})
      string(REPLACE ":" ";" _pair "${_side}")
      list(GET _pair 0 _folder)
      list(GET _pair 1 _base)
      if(_base IN_LIST _members)
        list(APPEND TAVREL_FOLDERS ${_folder})
        set(TAVREL_BELOW_${_folder} ${_below})
        set(TAVREL_ON_${_folder} ${_base})
      endif()
    endforeach()
    set(_previous ${_members})
  endforeach()
endmacro()
