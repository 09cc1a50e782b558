# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# std::thread needs). Programs are linked statically so that Wine needs no MinGW DLLs, and
# CTest runs them, test discovery included, through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-ranlib CACHE FILEPATH "")

# Headers and libraries come from the MinGW sysroot and from the prefix that
# scripts/windows-test.sh builds (CMAKE_PREFIX_PATH); programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only Windows libraries: those of the prefixes, never the build machine's.
set(_pkgconfig_dirs /usr/${_mingw}/lib/pkgconfig)
foreach(_prefix IN LISTS CMAKE_PREFIX_PATH)
    list(PREPEND _pkgconfig_dirs ${_prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" _pkgconfig_dirs "${_pkgconfig_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${_pkgconfig_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# scripts/windows-test.sh names a wrapper that sets up its Wine prefix; without one, plain Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(DORVANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    if(DORVANE_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${DORVANE_WINE})
    endif()
endif()
