# The layers of the tree and the layers each stands on: a folder sees its own layer and every
# layer below it, never one above or beside it. Included by the top-level CMakeLists.txt,
# which calls dorvane_check_layers(); run as a script (cmake -P) it checks the sources and
# build files and fails the build on an include (either form) or a link that runs back up.
#
# dorvane_layer(NAME FOLDER BELOW...): FOLDER, from the top of the tree, holds the layer's
# files (a folder inside another layer's folder is a layer of its own); BELOW names the layers
# it stands on directly, and what they stand on it sees as well.
macro(dorvane_layer _name _folder)
    list(APPEND DORVANE_LAYER_NAMES ${_name})
    set(DORVANE_LAYER_FOLDER_${_name} ${_folder})
    set(DORVANE_LAYER_BELOW_${_name} ${ARGN})
endmacro()

set(DORVANE_LAYER_NAMES "")
dorvane_layer(ascii-text src/common/text)
dorvane_layer(cards src/cards ascii-text)
dorvane_layer(platform src/platform cards)
dorvane_layer(common src/common platform)
dorvane_layer(monitor src/monitor common)
dorvane_layer(settings src/settings monitor)
dorvane_layer(update src/update common)
dorvane_layer(app src/app settings)
# The operating system's backends stand on the core: the build links them over dorvane_core.
dorvane_layer(backend-linux src/platform/linux app update)
dorvane_layer(backend-win32 src/platform/win32 app update)
dorvane_layer(sim src/sim monitor)
dorvane_layer(presenters src/presenters app update)
dorvane_layer(scripted src/scripted presenters sim)
# The two front ends stand beside each other, each on its own backend.
dorvane_layer(gui src/gui scripted backend-linux)
dorvane_layer(gui-win32 src/gui-win32 scripted backend-win32)
# The programs; the Windows room's runs build on dorvane-sim's, and the Windows program
# starts the Windows room's clients.
dorvane_layer(program-replay tools/replay sim presenters backend-linux backend-win32)
dorvane_layer(program-sim tools/sim sim presenters backend-linux backend-win32)
dorvane_layer(program-sim-win32 tools/sim-win32 program-sim)
dorvane_layer(program-dorvane tools/dorvane gui)
dorvane_layer(program-dorvane-win32 tools/dorvane-win32 gui-win32 program-sim-win32)

# The layer whose folder holds a path (from the top of the tree), the innermost one; empty
# when no layer's folder holds it.
function(dorvane_layer_of _path _out)
    set(_best "")
    set(_best_length 0)
    foreach(_name IN LISTS DORVANE_LAYER_NAMES)
        set(_folder "${DORVANE_LAYER_FOLDER_${_name}}/")
        string(LENGTH "${_folder}" _length)
        string(FIND "${_path}" "${_folder}" _at)
        if(_at EQUAL 0 AND _length GREATER _best_length)
            set(_best ${_name})
            set(_best_length ${_length})
        endif()
    endforeach()
    set(${_out} "${_best}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    # Script mode: -DSOURCE_DIR=<top of the tree> -DSTAMP=<file>.
    cmake_minimum_required(VERSION 3.25)
    # What each layer sees: itself and everything below it.
    foreach(_name IN LISTS DORVANE_LAYER_NAMES)
        set(_seen ${_name})
        set(_todo ${DORVANE_LAYER_BELOW_${_name}})
        while(_todo)
            list(POP_FRONT _todo _next)
            if(NOT _next IN_LIST _seen)
                list(APPEND _seen ${_next})
                list(APPEND _todo ${DORVANE_LAYER_BELOW_${_next}})
            endif()
        endwhile()
        set(_sees_${_name} ${_seen})
    endforeach()

    set(_faults "")
    file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h"
         "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
    list(SORT _files)
    foreach(_file IN LISTS _files)
        dorvane_layer_of("${_file}" _layer)
        if(NOT _layer)
            continue()
        endif()
        # Both forms: a project header is named from src/ whichever quotes it takes.
        file(STRINGS "${SOURCE_DIR}/${_file}" _includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][A-Za-z0-9_.-]+/")
        foreach(_line IN LISTS _includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1"
                   _header "${_line}")
            dorvane_layer_of("src/${_header}" _target)
            if(_target AND NOT _target IN_LIST _sees_${_layer})
                string(APPEND _faults
                       "\n  ${_file}: ${_line} (${_layer} does not stand on ${_target})")
            endif()
        endforeach()
    endforeach()

    # The links: each library belongs to the layer whose folder defines it; one defined
    # outside every layer (the core's gathering target) stands for what it links.
    file(GLOB_RECURSE _build_files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/CMakeLists.txt"
         "${SOURCE_DIR}/tools/CMakeLists.txt")
    list(SORT _build_files)
    set(_links_of_file "")
    foreach(_file IN LISTS _build_files)
        file(READ "${SOURCE_DIR}/${_file}" _text)
        # Comments out, and no list separators to split the text on.
        string(REGEX REPLACE "#[^\n]*" "" _text "${_text}")
        string(REPLACE ";" " " _text "${_text}")
        dorvane_layer_of("${_file}" _layer)
        string(REGEX MATCHALL "add_library\\([ \t\n]*[A-Za-z0-9_]+" _defined "${_text}")
        foreach(_definition IN LISTS _defined)
            string(REGEX REPLACE "add_library\\([ \t\n]*" "" _library "${_definition}")
            list(APPEND _layers_of_${_library} "${_layer}")
            list(APPEND _defined_in_${_library} "${_file}")
        endforeach()
        string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" _calls "${_text}")
        set(_index 0)
        foreach(_call IN LISTS _calls)
            string(REGEX REPLACE "^target_link_libraries\\([ \t\n]*[^ \t\n)]+" "" _arguments
                                 "${_call}")
            string(REGEX MATCHALL "dorvane_[A-Za-z0-9_]+" _linked "${_arguments}")
            string(REGEX MATCH "^target_link_libraries\\([ \t\n]*[A-Za-z0-9_]+" _target
                   "${_call}")
            string(REGEX REPLACE "^target_link_libraries\\([ \t\n]*" "" _target "${_target}")
            list(APPEND _linked_by_${_target} ${_linked})
            set(_links_${_file}_${_index} ${_linked})
            list(APPEND _links_of_file "${_file}|${_index}")
            math(EXPR _index "${_index} + 1")
        endforeach()
    endforeach()
    foreach(_entry IN LISTS _links_of_file)
        string(REPLACE "|" ";" _entry "${_entry}")
        list(GET _entry 0 _file)
        list(GET _entry 1 _index)
        dorvane_layer_of("${_file}" _layer)
        if(NOT _layer)
            continue()
        endif()
        set(_todo ${_links_${_file}_${_index}})
        set(_done "")
        while(_todo)
            list(POP_FRONT _todo _library)
            if(_library IN_LIST _done)
                continue()
            endif()
            list(APPEND _done ${_library})
            set(_owners ${_layers_of_${_library}})
            if(NOT DEFINED _layers_of_${_library})
                continue() # not one of the tree's libraries (the build options)
            endif()
            list(FILTER _owners EXCLUDE REGEX "^$")
            if(NOT _owners)
                list(APPEND _todo ${_linked_by_${_library}})
                continue()
            endif()
            # A library of either backend (one name, one of them built) is seen when one is.
            set(_seen FALSE)
            foreach(_owner IN LISTS _owners)
                if(_owner IN_LIST _sees_${_layer})
                    set(_seen TRUE)
                endif()
            endforeach()
            if(NOT _seen)
                list(JOIN _owners " or " _owners)
                string(APPEND _faults
                       "\n  ${_file}: links ${_library} (${_layer} does not stand on ${_owners})")
            endif()
        endwhile()
    endforeach()

    if(_faults)
        message(FATAL_ERROR "Includes or links that run back up the layers:${_faults}")
    endif()
    file(TOUCH "${STAMP}")
    return()
endif()

# dorvane_check_layers(): a target of the default build that checks the tree again whenever a
# source or build file in src/ or tools/ changes.
function(dorvane_check_layers)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/src/*.h" "${PROJECT_SOURCE_DIR}/src/*.cpp"
         "${PROJECT_SOURCE_DIR}/src/CMakeLists.txt" "${PROJECT_SOURCE_DIR}/tools/*.h"
         "${PROJECT_SOURCE_DIR}/tools/*.cpp" "${PROJECT_SOURCE_DIR}/tools/CMakeLists.txt")
    set(_stamp "${PROJECT_BINARY_DIR}/layers.checked")
    add_custom_command(
        OUTPUT "${_stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DSTAMP=${_stamp}"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
        DEPENDS ${_sources} "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
        COMMENT "Checking that includes and links follow the layers"
        VERBATIM)
    add_custom_target(dorvane_layers ALL DEPENDS "${_stamp}")
    # The core's layers are checked before they build.
    add_dependencies(dorvane_ascii_text dorvane_layers)
    add_dependencies(dorvane_cards dorvane_layers)
endfunction()
