# Runs dorvane-sim as the user would, with a nickname given on the command line, and checks
# its exit code, its error output and its summary line.
#   cmake -DSIM=path -DNICK=name -DEXPECT_CODE=n -DEXPECT_STDERR=regex
#         [-DEXPECT_STDOUT=regex] [-DDATA=folder] -P RunSim.cmake
# With DATA, the run keeps its settings file in that folder (made afresh), and no nickname
# may be stored there unless the run succeeded.
set(args --nick "${NICK}" --tables 1 --hands 4 --speed 20 --seed 7)
if(DEFINED DATA)
    file(REMOVE_RECURSE "${DATA}")
    file(MAKE_DIRECTORY "${DATA}")
    list(APPEND args --data "${DATA}")
endif()
execute_process(COMMAND "${SIM}" ${args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
    message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${EXPECT_STDERR}")
    message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}':\n${err}")
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
    message(FATAL_ERROR "stdout does not match '${EXPECT_STDOUT}':\n${out}")
endif()
if(DEFINED DATA AND NOT code EQUAL 0)
    file(GLOB_RECURSE settings "${DATA}/*")
    foreach(f ${settings})
        file(STRINGS "${f}" stored REGEX "^Mansion=")
        if(stored)
            message(FATAL_ERROR "a refused nickname was stored in ${f}: ${stored}")
        endif()
    endforeach()
endif()
