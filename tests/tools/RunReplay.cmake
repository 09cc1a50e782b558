# Runs dorvane-replay with up to three arguments and checks its exit code, its error output
# and the number of lines it printed.
#   cmake -DREPLAY=path -DEXPECT_CODE=n -DEXPECT_STDERR=regex -DEXPECT_LINES=n
#         [-DARG1=a -DARG2=b -DARG3=c] [-DEMULATOR=program] -P RunReplay.cmake
# EMULATOR runs the program in a cross build (Wine for the Windows build).
set(args)
foreach(n 1 2 3)
    if(DEFINED ARG${n})
        list(APPEND args "${ARG${n}}")
    endif()
endforeach()
execute_process(COMMAND ${EMULATOR} "${REPLAY}" ${args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
    message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${EXPECT_STDERR}")
    message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}':\n${err}")
endif()
string(REGEX MATCHALL "\n" newlines "${out}")
list(LENGTH newlines lines)
if(NOT lines EQUAL EXPECT_LINES)
    message(FATAL_ERROR "${lines} output lines, expected ${EXPECT_LINES}:\n${out}")
endif()
