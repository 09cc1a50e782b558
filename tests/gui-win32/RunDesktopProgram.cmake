# Runs dorvane.exe under Wine and checks its exit code and output.
#   cmake -DEMULATOR=wine -DPROGRAM=path -DEXPECT_CODE=n [-DEXPECT_STDOUT=regex|regex...]
#         [-DEXPECT_STDERR=regex] "-DARGS=arg arg..." -P RunDesktopProgram.cmake
# Every regex of EXPECT_STDOUT (separated by "|") must match standard output.
separate_arguments(ARGS UNIX_COMMAND "${ARGS}")
string(REPLACE "|" ";" EXPECT_STDOUT "${EXPECT_STDOUT}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGS}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
    message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(pattern IN LISTS EXPECT_STDOUT)
    if(NOT out MATCHES "${pattern}")
        message(FATAL_ERROR "stdout does not match '${pattern}':\n${out}\nstderr: ${err}")
    endif()
endforeach()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
    message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}':\n${err}")
endif()
message(STATUS "${out}")
