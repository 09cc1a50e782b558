# Compiler options for our own targets: warnings (as errors for developers and CI), and the
# sanitizer build.
# Off by default so that a packager's build with another compiler is not stopped by a warning
# that compiler invents; scripts/test.sh and CI turn it on.
option(DORVANE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(dorvane_options INTERFACE)
target_compile_options(dorvane_options INTERFACE -Wall -Wextra -Wpedantic)
if(DORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(dorvane_options INTERFACE -Werror)
endif()
target_include_directories(dorvane_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(DORVANE_SANITIZE STREQUAL "address")
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
elseif(DORVANE_SANITIZE STREQUAL "thread")
    set(_san -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT DORVANE_SANITIZE STREQUAL "")
    message(FATAL_ERROR "DORVANE_SANITIZE must be address, thread or empty")
endif()
# Debug and sanitizer builds check every standard container access: a read one past a
# vector's end then fails the test instead of reading whatever memory lies there.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR _san)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(_san)
    # The sanitizers' instrumentation makes GCC 12 report uninitialised values inside the
    # standard library (std::regex, std::function) that are not there.
    add_compile_options(${_san} -Wno-maybe-uninitialized)
    add_link_options(${_san})
endif()

# dorvane_add_test(NAME [LABELS label...] SOURCES source...): one GoogleTest executable
# registered with CTest. Label "threads" marks suites that run threads (run again under
# ThreadSanitizer in CI), "e2e" the end-to-end runs. RUN_SERIAL: its tests run while no other
# test does (they need the desktop's foreground to themselves).
function(dorvane_add_test name)
    cmake_parse_arguments(ARG "RUN_SERIAL" "" "LABELS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        set(ARG_SOURCES ${ARG_UNPARSED_ARGUMENTS})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE dorvane_options GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE DORVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    set(properties)
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    if(ARG_RUN_SERIAL)
        list(APPEND properties RUN_SERIAL TRUE)
    endif()
    if(properties)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
include(GoogleTest)
