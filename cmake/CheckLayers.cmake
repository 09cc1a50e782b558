# The layers of src/ and the folders each may include from: a folder sees itself and the
# layers below it, never one above. Included by the top-level CMakeLists.txt, which calls
# dorvane_check_layers(); run as a script (cmake -P) it checks the sources and fails the
# build on an include that runs back up.
#
# Layer name, then the folders its files may include.
set(DORVANE_LAYERS
    "cards:cards"
    "platform:platform,cards"
    "common:common,platform,cards"
    "monitor:monitor,common,platform,cards"
    "settings:settings,monitor,common,platform,cards"
    "update:update,common,platform,cards"
    "app:app,settings,monitor,common,platform,cards"
    "sim:sim,monitor,common,platform,cards"
    "presenters:presenters,app,settings,update,sim,monitor,common,platform,cards"
)
# Folders inside a layer's folder that form a layer of their own (the operating system's
# backends stand on the core, not below it).
set(DORVANE_LAYER_FOLDERS_ABOVE platform/linux platform/win32)

if(CMAKE_SCRIPT_MODE_FILE)
    # Script mode: -DSOURCE_DIR=<src> -DSTAMP=<file>.
    set(_faults "")
    foreach(_layer IN LISTS DORVANE_LAYERS)
        string(REPLACE ":" ";" _parts "${_layer}")
        list(GET _parts 0 _folder)
        list(GET _parts 1 _allowed)
        string(REPLACE "," ";" _allowed "${_allowed}")
        file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}"
             "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
        foreach(_file IN LISTS _files)
            set(_skip FALSE)
            foreach(_above IN LISTS DORVANE_LAYER_FOLDERS_ABOVE)
                string(FIND "${_file}" "${_above}/" _at)
                if(_at EQUAL 0)
                    set(_skip TRUE)
                endif()
            endforeach()
            if(_skip)
                continue()
            endif()
            file(STRINGS "${SOURCE_DIR}/${_file}" _includes REGEX "^#include \"[A-Za-z0-9_-]+/")
            foreach(_line IN LISTS _includes)
                string(REGEX REPLACE "^#include \"([A-Za-z0-9_-]+)/.*" "\\1" _target "${_line}")
                list(FIND _allowed "${_target}" _found)
                if(_found EQUAL -1)
                    string(APPEND _faults "\n  src/${_file}: ${_line} (${_folder} stands below ${_target})")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(_faults)
        message(FATAL_ERROR "Includes that run back up the layers:${_faults}")
    endif()
    file(TOUCH "${STAMP}")
    return()
endif()

# dorvane_check_layers(): a target of the default build that checks src/ again whenever a
# source file there changes.
function(dorvane_check_layers)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/src/*.h" "${PROJECT_SOURCE_DIR}/src/*.cpp")
    set(_stamp "${PROJECT_BINARY_DIR}/layers.checked")
    add_custom_command(
        OUTPUT "${_stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src" "-DSTAMP=${_stamp}"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
        DEPENDS ${_sources} "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
        COMMENT "Checking that includes follow the layers"
        VERBATIM)
    add_custom_target(dorvane_layers ALL DEPENDS "${_stamp}")
    # The core's layers are checked before they build.
    add_dependencies(dorvane_cards dorvane_layers)
endfunction()
