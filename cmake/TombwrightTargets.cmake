# SPDX-License-Identifier: GPL-3.0-or-later
# How the tree makes its own targets: every library and program with the project's warnings,
# Windows programs with their wide-character entry points, GoogleTest programs registered with
# ctest, and programs copied beside the programs that start them. Warnings are errors where
# CMAKE_COMPILE_WARNING_AS_ERROR says so (the ci, windows and fuzz presets).
include(GoogleTest)

function(tombwright_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()

# tombwright_add_library(<name> STATIC|SHARED|OBJECT <source>...)
function(tombwright_add_library name)
    add_library(${name} ${ARGN})
    tombwright_target_warnings(${name})
endfunction()

# tombwright_add_executable(<name> [WIN32] <source>...)
# On Windows every program of the tree starts at wmain or wWinMain, its arguments in UTF-16;
# WIN32 makes a GUI program, which opens no console.
function(tombwright_add_executable name)
    add_executable(${name} ${ARGN})
    tombwright_target_warnings(${name})
    if(WIN32)
        target_link_options(${name} PRIVATE -municode)
    endif()
endfunction()

# Sets <out_var> to the path of <program> when it stands beside <target>.
function(tombwright_beside_path target program out_var)
    get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT folder)
        get_target_property(folder ${target} BINARY_DIR)
    endif()
    get_target_property(name ${program} OUTPUT_NAME)
    if(NOT name)
        set(name ${program})
    endif()
    set(${out_var} ${folder}/${name}${CMAKE_EXECUTABLE_SUFFIX} PARENT_SCOPE)
endfunction()

# tombwright_copy_beside(<target> <program>)
# For a target that starts <program> from its own folder: <program> is built first and copied
# there again whenever it is built again; one that is built there already stays as it is.
function(tombwright_copy_beside target program)
    tombwright_beside_path(${target} ${program} copy)
    tombwright_beside_path(${program} ${program} built)
    if(copy STREQUAL built)
        add_dependencies(${target} ${program})
        return()
    endif()
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${copy}
        DEPENDS ${program}
        VERBATIM)
    add_custom_target(${target}_${program}_beside DEPENDS ${copy})
    add_dependencies(${target} ${target}_${program}_beside)
endfunction()

# tombwright_add_gtest(<name> SOURCES <file>... [LIBRARIES <target>...] [MAIN <target>]
#                      [BESIDE <program>...] [LABELS <label>... [LABELLED <regex>]]
#                      [SHOWS_WINDOWS] [NO_PRETTY_VALUES])
# A GoogleTest program whose tests ctest runs one by one, each within 120 s.
#   MAIN              an entry point of its own instead of GoogleTest's
#   BESIDE            programs its tests start from its folder (see tombwright_copy_beside),
#                     which its tests require, so that a copy of the program can take them along
#   LABELS            labels for its tests; with LABELLED, for those whose names match <regex>.
#                     `unprivileged`: run once more by scripts/lib/windows-suite.sh as a user
#                     whom the system refuses what it lets root do
#   SHOWS_WINDOWS     its tests show windows under Wine, so they wait for the display (windows
#                     of tests running at once would take the focus from each other), and the
#                     prefix's desktop is held between them
#   NO_PRETTY_VALUES  a table's rows are named as GoogleTest names them, without their values
function(tombwright_add_gtest name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHOWS_WINDOWS;NO_PRETTY_VALUES" "MAIN;LABELLED"
                          "SOURCES;LIBRARIES;BESIDE;LABELS")
    add_executable(${name} ${arg_SOURCES})
    tombwright_target_warnings(${name})
    if(arg_MAIN)
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} ${arg_MAIN} GTest::gtest)
    else()
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    endif()
    set(required)
    foreach(program IN LISTS arg_BESIDE)
        tombwright_copy_beside(${name} ${program})
        tombwright_beside_path(${name} ${program} copy)
        list(APPEND required ${copy})
    endforeach()

    set(discovery DISCOVERY_TIMEOUT 60)
    if(arg_NO_PRETTY_VALUES)
        list(APPEND discovery NO_PRETTY_VALUES)
    endif()
    set(properties TIMEOUT 120)
    if(arg_SHOWS_WINDOWS)
        add_dependencies(${name} tombwright_desktop_holder)
        list(APPEND properties RESOURCE_LOCK tombwright_display
             ENVIRONMENT "WINE_RUN_DESKTOP_HOLDER=${TOMBWRIGHT_DESKTOP_HOLDER}")
    endif()
    gtest_discover_tests(${name} ${discovery} PROPERTIES ${properties})

    # The tests are known only once the program lists them, and GoogleTest's PROPERTIES take no
    # lists, so the required files and the labels are set by a script that ctest reads after
    # the program's list of its tests.
    if(NOT required AND NOT arg_LABELS)
        return()
    endif()
    if(NOT arg_LABELLED)
        set(arg_LABELLED "^")
    endif()
    set(script "foreach(test IN LISTS ${name}_TESTS)\n")
    if(required)
        string(APPEND script "    set_tests_properties(\"\${test}\" PROPERTIES\n"
                             "                         REQUIRED_FILES [==[${required}]==])\n")
    endif()
    if(arg_LABELS)
        string(APPEND script "    if(test MATCHES [==[${arg_LABELLED}]==])\n"
                             "        set_tests_properties(\"\${test}\" PROPERTIES\n"
                             "                             LABELS [==[${arg_LABELS}]==])\n"
                             "    endif()\n")
    endif()
    string(APPEND script "endforeach()\n")
    set(script_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(WRITE ${script_file} "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script_file})
endfunction()
