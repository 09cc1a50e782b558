# DORVANE_VERSION: the number in the VERSION file, unless the build is configured with
# another one. dorvane_version_source(OUTPUT VERSION) writes the source that defines
# ProgramVersion() (src/app/ProgramVersion.h) as VERSION.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../VERSION")
set(DORVANE_VERSION "" CACHE STRING
    "The program's version number; empty: the one in the VERSION file")
if(DORVANE_VERSION STREQUAL "")
    # A plain variable over the empty cache entry: an edited VERSION file is read again.
    file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../VERSION" DORVANE_VERSION LIMIT_COUNT 1)
endif()
string(STRIP "${DORVANE_VERSION}" DORVANE_VERSION)
# A whole number above 0 that fits the settings file's 32-bit integer.
if(NOT DORVANE_VERSION MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$")
    message(FATAL_ERROR "The version must be a whole number from 1 to 999999999: '${DORVANE_VERSION}'")
endif()

function(dorvane_version_source output version)
    set(DORVANE_SOURCE_VERSION ${version})
    configure_file("${PROJECT_SOURCE_DIR}/src/app/ProgramVersion.cpp.in" "${output}" @ONLY)
endfunction()
