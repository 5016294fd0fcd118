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
