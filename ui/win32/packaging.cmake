# SPDX-License-Identifier: GPL-3.0-or-later
# Ships the Windows program in two forms, both made by cpack in the build tree (for players,
# from a Release build by scripts/package-windows):
#   cpack -G ZIP    tombwright.exe with the players' README.txt and the licence, to unpack
#                   anywhere
#   cpack -G NSIS   an installer: Start menu shortcut, uninstaller, entry in Apps & features,
#                   and a last page that offers to start Tombwright
install(TARGETS tombwright_win32 RUNTIME DESTINATION .)
# The players' text; the repository's README is the developers'.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/PLAYERS.txt DESTINATION . RENAME README.txt)
# Without the licence the packages are incomplete, which the packaging tests report; the build
# itself need not fail for it.
set(tombwright_licence ${PROJECT_SOURCE_DIR}/LICENSE)
if(EXISTS ${tombwright_licence})
    install(FILES ${tombwright_licence} DESTINATION .)
    set(CPACK_RESOURCE_FILE_LICENSE ${tombwright_licence})
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Tombwright)
set(CPACK_PACKAGE_VENDOR "The Tombwright project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME tombwright-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tombwright)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tombwright)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into one folder named after the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# NSIS makes 32-bit installers unless told otherwise, and a 32-bit installer cannot write to
# the 64-bit Program Files folder or registry view; under a Wine without 32-bit support it
# exits 0 and installs nothing. The target goes into the script itself.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Tombwright)
set(CPACK_NSIS_DISPLAY_NAME Tombwright)
set(CPACK_NSIS_INSTALLED_ICON_NAME tombwright.exe)
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
# The program file sits at the top of the installation folder, not in the bin folder that the
# installer's template assumes for the finish page's "Run Tombwright"; silent installs skip
# that page and start nothing.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN tombwright.exe)
file(READ ${CMAKE_CURRENT_LIST_DIR}/installer/create_shortcut.nsh CPACK_NSIS_CREATE_ICONS_EXTRA)
file(READ ${CMAKE_CURRENT_LIST_DIR}/installer/delete_shortcut.nsh CPACK_NSIS_DELETE_ICONS_EXTRA)
set(CPACK_NSIS_MUI_ICON ${TOMBWRIGHT_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${TOMBWRIGHT_ICON_FILE})

# Written into the CPack configuration as they are here: the NSIS snippets hold backslashes.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
