# The layers of the tree, one a top folder, and what each may use, read by
# the check of the links between targets (CheckDependencyDirection.cmake)
# and by the check of the #include lines (CheckIncludeDirection.cmake).
# Dependencies point one way:
#   core ← form ← {desktop, cli, web}
# core: amounts, rate, formats, handlers, breakdown; form: the field model,
# the form, the window's description table, the sheets' drawing lists;
# desktop: the Qt window, its painter and the application frame; cli: vuelta;
# web: the browser's binding. art (the pictures and their drawing) is the
# desktop's data. Tests, benchmarks, fuzz targets and the data folder may
# use anything. "qt" stands for any of Qt's libraries and headers.

set(allowed_core core)
set(allowed_form form core)
set(allowed_cli cli form core)
set(allowed_web web form core)
set(allowed_art art qt)
set(allowed_desktop desktop form core art qt)
set(checked_folders core form cli web art desktop)
set(unchecked_folders tests bench fuzz data)

# Counts one use, by a file or target of the layer `folder`, of something of
# the layer `used`, and notes `what` in `wrong` when the direction forbids
# it. The checks start with count 0 and wrong empty.
macro(trumbel_judge_use folder used what)
  math(EXPR count "${count} + 1")
  if(NOT "${used}" IN_LIST allowed_${folder})
    string(APPEND wrong "\n  ${what}")
  endif()
endmacro()

# Fails naming every use noted in `wrong` ("Links against the dependency
# direction ..."), or says how many uses were checked ("Dependency
# direction: 39 links of ...").
macro(trumbel_report_uses uses check)
  string(TOLOWER "${uses}" counted)
  if(wrong)
    message(FATAL_ERROR "${uses} against the dependency direction core ← form ← {desktop, cli, web}:${wrong}")
  endif()
  message("${check}: ${count} ${counted} of core, form, desktop, cli, web and art checked")
endmacro()
