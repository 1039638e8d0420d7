# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program where desktops look for it, and packs it for Debian.
include(GNUInstallDirs)

install(TARGETS tombwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT WIN32)
    # Cached so that the tests can validate the very files that get installed.
    set(TOMBWRIGHT_DESKTOP_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/${TOMBWRIGHT_APP_ID}.desktop
        CACHE INTERNAL "")
    set(TOMBWRIGHT_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${TOMBWRIGHT_APP_ID}.metainfo.xml
        CACHE INTERNAL "")
    set(desktop_entry ${TOMBWRIGHT_DESKTOP_ENTRY})
    set(metainfo ${TOMBWRIGHT_METAINFO})
    configure_file(desktop/tombwright.desktop.in ${desktop_entry} @ONLY)
    configure_file(desktop/tombwright.metainfo.xml.in ${metainfo} @ONLY)
    install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    set(icons ${PROJECT_SOURCE_DIR}/ui/icons)
    install(FILES ${icons}/tombwright-16.png DESTINATION ${hicolor}/16x16/apps
            RENAME ${TOMBWRIGHT_APP_ID}.png)
    install(FILES ${icons}/tombwright-32.png DESTINATION ${hicolor}/32x32/apps
            RENAME ${TOMBWRIGHT_APP_ID}.png)
    install(FILES ${icons}/tombwright.svg DESTINATION ${hicolor}/scalable/apps
            RENAME ${TOMBWRIGHT_APP_ID}.svg)
endif()

set(CPACK_PACKAGE_NAME tombwright)
set(CPACK_PACKAGE_VENDOR "The Tombwright project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The Tombwright project")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies come from the libraries the binary links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
