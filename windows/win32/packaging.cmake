# SPDX-License-Identifier: GPL-3.0-or-later
# Ships the Windows program in two forms, both made by cpack in the build tree:
#   cpack -G ZIP    tombwright.exe with the README and the licence, to unpack anywhere
#   cpack -G NSIS   an installer: Start menu shortcut, uninstaller, entry in Apps & features
install(TARGETS tombwright_win32 RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Tombwright)
set(CPACK_PACKAGE_VENDOR "The Tombwright project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME tombwright-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tombwright)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tombwright)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into one folder named after the package.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# NSIS makes 32-bit installers unless told otherwise, and a 32-bit installer cannot write to
# the 64-bit Program Files folder or registry view. The target must be set inside the script:
# makensis's own command line options come after the script has already chosen it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Tombwright)
set(CPACK_NSIS_DISPLAY_NAME Tombwright)
set(CPACK_NSIS_INSTALLED_ICON_NAME tombwright.exe)
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
file(READ ${CMAKE_CURRENT_LIST_DIR}/installer/create_shortcut.nsh CPACK_NSIS_CREATE_ICONS_EXTRA)
file(READ ${CMAKE_CURRENT_LIST_DIR}/installer/delete_shortcut.nsh CPACK_NSIS_DELETE_ICONS_EXTRA)
set(tombwright_installer_icon ${CMAKE_CURRENT_LIST_DIR}/icons/tombwright.ico)
if(EXISTS ${tombwright_installer_icon})
    set(CPACK_NSIS_MUI_ICON ${tombwright_installer_icon})
    set(CPACK_NSIS_MUI_UNIICON ${tombwright_installer_icon})
endif()

# Written into the CPack configuration as they are here: the NSIS snippets hold backslashes.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
