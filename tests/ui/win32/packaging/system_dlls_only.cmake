# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless every DLL the program file imports is one that Windows itself provides, so the
# program runs from a bare folder or a zip with nothing beside it.
# cmake -DOBJDUMP=... -DEXECUTABLE=... -P system_dlls_only.cmake
cmake_minimum_required(VERSION 3.25)

set(system_dlls
    advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll
    msvcrt.dll ole32.dll oleacc.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll
    uxtheme.dll version.dll winmm.dll)

execute_process(COMMAND ${OBJDUMP} -p ${EXECUTABLE} RESULT_VARIABLE result
                OUTPUT_VARIABLE headers ERROR_VARIABLE headers)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${EXECUTABLE} failed:\n${headers}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "${EXECUTABLE} imports no DLL at all; objdump printed:\n${headers}")
endif()
foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll)
    list(APPEND named ${dll})
    # The C runtime's API sets are part of Windows 10 and later.
    if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
        list(APPEND foreign ${dll})
    endif()
endforeach()
list(JOIN named ", " named)
if(foreign)
    list(JOIN foreign ", " foreign)
    # On a line of its own: FATAL_ERROR rewraps its text, which a test could not match.
    message(STATUS "not part of Windows: ${foreign}")
    message(FATAL_ERROR "${EXECUTABLE} needs DLLs that Windows does not provide")
endif()
message(STATUS "${EXECUTABLE} imports only system DLLs: ${named}")
