# SPDX-License-Identifier: MIT
# The house format (.clang-format) on every C++ file of the tree: the files git tracks in a
# checkout, else every .cpp and .h outside the build folders (a source tarball, say).
#   cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... [-DGIT=...] -P check_format.cmake
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format is not installed: tools/install-deps installs it")
endif()

set(files "")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT}" ls-files -- "*.cpp" "*.h"
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE tracked RESULT_VARIABLE git_result
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(git_result EQUAL 0)
        string(REPLACE "\n" ";" files "${tracked}")
    endif()
endif()
if(NOT files)
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
    list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ files found under ${SOURCE_DIR}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE format_result)
if(NOT format_result EQUAL 0)
    message(FATAL_ERROR "the files above are not in the house format: clang-format -i them")
endif()
message(STATUS "${count} C++ files in the house format")
