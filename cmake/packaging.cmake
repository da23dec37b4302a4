# The Debian package: "cpack -G DEB" in a build folder makes ladder-editor_VERSION_ARCH.deb.
# Shared-library dependencies come from dpkg-shlibdeps; what it cannot see (Qt's plugins and
# translations, loaded at run time) is named here. The MIME and desktop databases are refreshed by
# the dpkg triggers of shared-mime-info and desktop-file-utils, so the package has no scripts.
set(LADDER_PACKAGE_MAINTAINER "Ladder Editor maintainers <maintainers@ladder-editor.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME ladder-editor)
set(CPACK_PACKAGE_VENDOR "Ladder Editor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LADDER_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ladder diagram editor, simulator and downloader for small programmable relays")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_PACKAGE_NAME ladder-editor)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LADDER_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# Printouts ask for Arial; Liberation Sans stands in for it with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
# The long description; CPack adds the summary line above it and Debian's indentation.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ladder Editor is the desktop programming tool of a family of small
programmable relays: draw the control program as a ladder diagram, fill
the parameter tables of timers, counters, analog comparators, state
machines, alarms and LCD screens, check and simulate the program on the
PC, and download it to a device through a serial port.

The package holds the editor (ladder-editor), the headless command-line
tool (ladder-cli) with its bash completion, and the desktop integration
that opens work files (.ldr) in the editor.")

include(CPack)
