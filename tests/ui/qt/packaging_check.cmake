# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what `cmake --install` and `cpack -G DEB` make of the build.
# cmake -DMODE=install|deb -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -P packaging_check.cmake

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        string(JOIN " " command ${ARGN})
        fail("${command} failed (${result}):\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

set(wanted_files
    bin/tombwright
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/16x16/apps/${APP_ID}.png
    share/icons/hicolor/32x32/apps/${APP_ID}.png
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

if(MODE STREQUAL "install")
    set(prefix ${WORK_DIR}/prefix)
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
    foreach(path IN LISTS wanted_files)
        if(NOT EXISTS ${prefix}/${path})
            fail("cmake --install did not put ${path} in place")
        endif()
    endforeach()
    foreach(size 16 32)
        run(file -b ${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
        if(NOT output MATCHES "PNG image data, ${size} x ${size}")
            fail("the ${size} pixel icon is ${output}")
        endif()
    endforeach()
    run(desktop-file-validate ${prefix}/share/applications/${APP_ID}.desktop)
    run(appstreamcli validate --no-net --explain ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
elseif(MODE STREQUAL "deb")
    run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
    file(GLOB packages ${WORK_DIR}/*.deb)
    list(LENGTH packages count)
    if(NOT count EQUAL 1)
        fail("cpack made ${count} packages: ${packages}")
    endif()
    run(dpkg-deb --field ${packages} Depends)
    # Found by shlibdeps from the binary, not written by hand.
    foreach(library libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6)
        if(NOT output MATCHES "(^|, )${library}( |,|$)")
            fail("Depends lacks ${library}: ${output}")
        endif()
    endforeach()
    run(dpkg-deb --contents ${packages})
    foreach(path IN LISTS wanted_files)
        if(NOT output MATCHES " \\./usr/${path}\n")
            fail("the package lacks /usr/${path}:\n${output}")
        endif()
    endforeach()
else()
    fail("MODE must be install or deb")
endif()
