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
