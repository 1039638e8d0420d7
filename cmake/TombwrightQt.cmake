# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for the Linux front end, looked up once for the whole tree, and the two ways the tree runs
# a Qt program under ctest.

set(tombwright_qt_components Core Gui Widgets)
if(TOMBWRIGHT_BUILD_TESTS)
    list(APPEND tombwright_qt_components Test)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS ${tombwright_qt_components})

# Sets <out_var> to the environment a Qt program runs in under ctest, for a test's ENVIRONMENT
# or `cmake -E env`. No display is needed: Qt's offscreen platform stands in for one. Qt wants a
# private runtime directory; one per calling folder keeps the tests off the user's own.
# LeakSanitizer is told about the caches that fontconfig and D-Bus keep until exit.
function(tombwright_qt_test_environment out_var)
    set(runtime_dir ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)
    file(MAKE_DIRECTORY ${runtime_dir})
    file(CHMOD ${runtime_dir} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(${out_var}
        QT_QPA_PLATFORM=offscreen
        XDG_RUNTIME_DIR=${runtime_dir}
        LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/qt-lsan.supp
        PARENT_SCOPE)
endfunction()

# tombwright_add_qt_test(<name> SOURCES <file>... [LIBRARIES <target>...] [TIMEOUT <seconds>])
# One Qt Test executable, moc run over it, registered with ctest as <name> in the Qt test
# environment, with a time limit (120 s unless given) so a box nobody answers cannot hang the
# suite.
function(tombwright_add_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "SOURCES;LIBRARIES")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    tombwright_add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    tombwright_qt_test_environment(environment)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()
