# SPDX-License-Identifier: GPL-3.0-or-later
# format-check: fails when a source file differs from what .clang-format makes of it.
# Reformat with: clang-format -i <file>...
find_program(TOMBWRIGHT_CLANG_FORMAT clang-format)

# Listed again whenever a build runs, so a new file is checked without configuring afresh.
file(GLOB_RECURSE tombwright_formatted_sources CONFIGURE_DEPENDS
     LIST_DIRECTORIES false
     ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h
     ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
     ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.h
     ${PROJECT_SOURCE_DIR}/graves/*.cpp ${PROJECT_SOURCE_DIR}/graves/*.h
     ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
     ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h)

if(TOMBWRIGHT_CLANG_FORMAT)
    add_custom_target(format-check
        COMMAND ${TOMBWRIGHT_CLANG_FORMAT} --dry-run -Werror ${tombwright_formatted_sources}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Checking the sources against .clang-format"
        VERBATIM)
else()
    add_custom_target(format-check
        COMMAND ${CMAKE_COMMAND} -E echo "format-check: clang-format not found"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
endif()
