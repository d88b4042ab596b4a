# SPDX-License-Identifier: MIT
# The project's warning set, applied per target so that third-party code (moc output
# included) is not held to it.
function(prismal_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
        -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion)
    if(PRISMAL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
