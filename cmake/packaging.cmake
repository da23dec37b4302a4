# The Debian package: "cpack -G DEB" in a build folder makes ladder-editor_VERSION_ARCH.deb.
# Shared-library dependencies come from dpkg-shlibdeps; what it cannot see (Qt's plugins and
# translations, loaded at run time) is named here. The MIME and desktop databases are refreshed by
# the dpkg triggers of shared-mime-info and desktop-file-utils, so the package has no scripts.
# The Maintainer field (and the changelog's signature): by default the person building the package,
# as Debian's own tools find them (DEBFULLNAME and DEBEMAIL), else the source tree's git identity,
# else the user's login at this machine's full host name.
# (Build folders configured before kept the old placeholder in their cache: it counts as unset.)
if(LADDER_PACKAGE_MAINTAINER STREQUAL "Ladder Editor maintainers <maintainers@ladder-editor.example>")
    unset(LADDER_PACKAGE_MAINTAINER CACHE)
endif()
if(NOT LADDER_PACKAGE_MAINTAINER)
    set(maintainer_name "$ENV{DEBFULLNAME}")
    set(maintainer_mail "$ENV{DEBEMAIL}")
    find_package(Git QUIET)
    if(GIT_FOUND AND (NOT maintainer_name OR NOT maintainer_mail))
        execute_process(COMMAND ${GIT_EXECUTABLE} config user.name WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                        OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} config user.email WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                        OUTPUT_VARIABLE git_mail OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT maintainer_name)
            set(maintainer_name "${git_name}")
        endif()
        if(NOT maintainer_mail)
            set(maintainer_mail "${git_mail}")
        endif()
    endif()
    # Last, as dch does: the user's login on this machine's full host name.
    if(NOT maintainer_mail)
        execute_process(COMMAND hostname --fqdn OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT host)
            execute_process(COMMAND hostname OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
        set(user "$ENV{USER}")
        if(NOT user)
            execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
        if(user AND host)
            set(maintainer_mail "${user}@${host}")
        endif()
    endif()
    if(NOT maintainer_name)
        set(maintainer_name "Ladder Editor packager")
    endif()
    if(maintainer_mail)
        set(LADDER_PACKAGE_MAINTAINER "${maintainer_name} <${maintainer_mail}>")
    else()
        message(WARNING "No maintainer for the Debian package: set DEBFULLNAME and DEBEMAIL, or "
                        "-DLADDER_PACKAGE_MAINTAINER=\"Name <address>\"")
        set(LADDER_PACKAGE_MAINTAINER "unknown <unknown@localhost>")
    endif()
endif()
set(LADDER_PACKAGE_MAINTAINER "${LADDER_PACKAGE_MAINTAINER}" CACHE STRING "Maintainer field of the Debian package")

# Debian's documentation of the package: the copyright file and the changelog (compressed without
# a time stamp, so that two builds make the same file).
include(GNUInstallDirs)
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/ladder-editor)
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/copyright DESTINATION ${package_doc})
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
                   COMMENT "Compressing the package's changelog")
add_custom_target(ladder_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${package_doc})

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
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own dialogs speak Turkish with its translations; without them they speak English.
# Printouts ask for Arial; Liberation Sans stands in for it with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, shared-mime-info, desktop-file-utils, hicolor-icon-theme, fonts-liberation2")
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
