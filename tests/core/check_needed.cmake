# SPDX-License-Identifier: MIT
# Fails unless BINARY needs nothing beyond the C and C++ standard libraries.
execute_process(COMMAND readelf -d ${BINARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${BINARY}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
foreach(entry ${needed})
    string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" lib "${entry}")
    if(NOT lib MATCHES "^(libstdc\\+\\+|libm|libgcc_s|libc|ld-linux.*|libasan|libubsan)\\.so")
        message(FATAL_ERROR "the colour core pulls in ${lib}")
    endif()
    message(STATUS "needs ${lib}")
endforeach()
