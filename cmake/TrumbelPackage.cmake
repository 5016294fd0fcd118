# The Debian package for the school's computers: `cpack` in the build folder
# (or the `package` target) writes trumbel_<version>_<architecture>.deb with
# what `cmake --install` installs under /usr. The architecture is the one the
# build compiles for (a cross build for arm64 makes an arm64 package).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trumbel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Trumbel <trumbel@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/TrumbelPackageStrip.cmake)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(debian_architecture amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(debian_architecture arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  set(debian_architecture armhf)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  set(debian_architecture i386)
else()
  message(FATAL_ERROR "No Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_DEBIAN_FILE_NAME "trumbel_${PROJECT_VERSION}_${debian_architecture}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
# The binary tools of the target (a cross build's own objcopy).
set(CPACK_TRUMBEL_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link come from dpkg-shlibdeps; the program also
# loads at run time what no library pulls in: the Liberation Sans files it
# draws the window with, the DejaVu Sans and Symbola files the printed
# sheets fall back on for the characters Liberation Sans lacks, Qt's own
# Spanish texts (its menus and dialogs), and Qt's xcb platform plugin
# (Debian ships it with the Qt GUI library, which shlibdeps names already).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, fonts-symbola, qt6-translations-l10n")
# Qt's Wayland platform plugin, for a native window on a Wayland desktop.
# Recommended rather than required: every Debian desktop session that runs
# Wayland also offers X11 through Xwayland, where the program runs without
# it, and apt installs what a package recommends unless told not to.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The synopsis, then the same text in English and in Spanish (CPack indents
# the lines and turns the empty one into Debian's paragraph separator).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "change from pesetas to euros for school computer rooms
A teaching tool about the changeover from the Spanish peseta to the euro.
A pupil types what a purchase costs and how much money is handed over, in
pesetas or in euros; the window at once shows the change in euros and in
pesetas and how many of each euro coin and note make it up. The vuelta
command prints the same for exercise sheets.

Una herramienta para el aula de informática sobre el paso de la peseta al
euro. El alumno escribe lo que cuesta una compra y cuánto dinero entrega,
en pesetas o en euros; la ventana muestra al momento la vuelta en euros y
en pesetas y cuántas monedas y billetes de cada clase la forman. La orden
vuelta escribe lo mismo para preparar hojas de ejercicios.")

include(CPack)
