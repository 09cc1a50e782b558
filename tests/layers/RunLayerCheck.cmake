# Runs the layer check on one fixture tree: -DTREE=<tree> -DCHECK=<CheckLayers.cmake>
# -DSTAMP=<file> and either -DREFUSES=<the fault line it must name> or nothing for a tree it
# must accept. A refusal counts only with a failed check and that line in its message.
cmake_minimum_required(VERSION 3.25)
file(REMOVE "${STAMP}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${TREE}" "-DSTAMP=${STAMP}" -P "${CHECK}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(DEFINED REFUSES)
    string(FIND "${output}" "${REFUSES}" at)
    if(result EQUAL 0 OR EXISTS "${STAMP}")
        message(FATAL_ERROR "The check let ${TREE} through; it should refuse:\n  ${REFUSES}")
    endif()
    if(at EQUAL -1)
        message(FATAL_ERROR "The check refused ${TREE}, but not for\n  ${REFUSES}\n${output}")
    endif()
elseif(NOT result EQUAL 0 OR NOT EXISTS "${STAMP}")
    message(FATAL_ERROR "The check refused ${TREE}, which follows the layers:\n${output}")
endif()
