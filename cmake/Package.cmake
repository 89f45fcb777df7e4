# `cpack -G DEB` (scripts/package) makes a Debian package of what
# cmake/Install.cmake installs, under /usr. The library dependencies come from
# the programs' shared libraries (dpkg-shlibdeps); what is loaded at run time
# without being linked is named: the fonts the graph's faces are drawn with
# and Qt's platform plugins.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessel developers")
set(CPACK_PACKAGE_CONTACT "The Tessel developers <developers@tessel.example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plot x-y data and fit models to it")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessel plots measured x-y data and fits catalogue models or formulas of\n"
    "the user's own to it with the Levenberg-Marquardt method, showing the\n"
    "parameters with their standard deviations and the fitted curve.\n"
    "tessel-batch reads, fits and draws from the command line; tessel-send\n"
    "pushes data to a running Tessel over D-Bus.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSEL_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
