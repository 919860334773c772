# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a distribution builds it: a fresh tree with -DBUILD_TESTING=OFF
# and Debian's own compiler and linker flags (dpkg-buildflags, all hardening
# on), in which CMake may find neither Qt Test nor the X11 libraries (so that
# configuring fails if anything asks for them). It must configure, build and
# install the game, its cues, icons, entries and manual, with each hardening
# flag on the compile and link lines once, the distribution's, and no test or
# benchmark target. Configured alone (nothing built), the project's own
# hardening shows once each without a builder's flags, not at all with
# CANTRELLO_HARDENING=OFF, and a builder's other choices stand alone.
#   cmake -DSOURCE=<source tree> -DSCRATCH=<folder> -P packager_build.cmake
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${SCRATCH})

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        fail("${ARGN}\nfailed (${status}):\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

# Configures <tree> for a build without tests, in an environment without
# compiler flags but for ENV (NAME=VALUE ...), with the cmake arguments ARGS.
function(configure tree)
    cmake_parse_arguments(C "" "" "ENV;ARGS" ${ARGN})
    run(${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
        ${C_ENV} ${CMAKE_COMMAND} -S ${SOURCE} -B ${tree} -G "Unix Makefiles"
        -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${C_ARGS})
    set(output "${output}" PARENT_SCOPE)
endfunction()

# The hardening flags, whoever's, on the game's compile line for main.cpp and
# on its link line as the tree's generated files have them: sorted lists such
# as "-fstack-protector-strong;_FORTIFY_SOURCE=2" and "z,now;z,relro".
function(hardening_flags tree compiled linked)
    file(READ ${tree}/compile_commands.json commands)
    string(JSON entries LENGTH "${commands}")
    set(compile "")
    math(EXPR last "${entries} - 1")
    foreach(i RANGE ${last})
        string(JSON file GET "${commands}" ${i} file)
        if(file MATCHES "/app/main\\.cpp$")
            string(JSON compile GET "${commands}" ${i} command)
        endif()
    endforeach()
    if(NOT compile)
        fail("no compile command for app/main.cpp in ${tree}")
    endif()
    file(READ ${tree}/app/CMakeFiles/cantrello.dir/link.txt link)
    string(REGEX MATCHALL "-f(no-)?stack-protector[a-z-]*|_FORTIFY_SOURCE(=[0-9])?"
        found "${compile}")
    list(SORT found)
    set(${compiled} "${found}" PARENT_SCOPE)
    string(REGEX MATCHALL "z[ ,]?(no)?relro|z[ ,]?(now|lazy)" found "${link}")
    list(TRANSFORM found REPLACE "^z[ ,]?" "z,")
    list(SORT found)
    set(${linked} "${found}" PARENT_SCOPE)
endfunction()

function(expect_flags tree compile link why)
    hardening_flags(${tree} compiled linked)
    if(NOT compiled STREQUAL compile OR NOT linked STREQUAL link)
        fail("${why}: hardening on the compile line [${compiled}], expected [${compile}]; "
            "on the link line [${linked}], expected [${link}]")
    endif()
    message(STATUS "${why}: compiled with [${compiled}], linked with [${linked}]")
endfunction()

set(ours_compiled "-fstack-protector-strong;_FORTIFY_SOURCE=2")
set(ours_linked "z,now;z,relro")

# 1. The project's own flags; none; and a builder's other choices, which
# stand alone (ours fill in only what they leave open: here -z relro).
configure(${SCRATCH}/own)
expect_flags(${SCRATCH}/own "${ours_compiled}" "${ours_linked}" "without a builder's flags")
configure(${SCRATCH}/off ARGS -DCANTRELLO_HARDENING=OFF)
expect_flags(${SCRATCH}/off "" "" "with CANTRELLO_HARDENING=OFF")
configure(${SCRATCH}/other ENV "CXXFLAGS=-O2 -fstack-protector-all -D_FORTIFY_SOURCE=3"
    "LDFLAGS=-Wl,-z,lazy")
expect_flags(${SCRATCH}/other "-fstack-protector-all;_FORTIFY_SOURCE=3" "z,lazy;z,relro"
    "with a builder's other choices")

# 2. A distribution's build, as Debian's debhelper configures CMake: its
# CPPFLAGS go with CXXFLAGS, for CMake reads no CPPFLAGS, and the build type is
# None, so that only the distribution's optimisation flags apply.
set(ENV{DEB_BUILD_MAINT_OPTIONS} hardening=+all)
foreach(name CXXFLAGS CPPFLAGS LDFLAGS)
    run(dpkg-buildflags --get ${name})
    string(STRIP "${output}" ${name})
endforeach()
set(tree ${SCRATCH}/distribution)
configure(${tree} ENV "CXXFLAGS=${CXXFLAGS} ${CPPFLAGS}" "LDFLAGS=${LDFLAGS}"
    ARGS -DCMAKE_BUILD_TYPE=None -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON
         -DCMAKE_INSTALL_PREFIX=/usr)
if(NOT output MATCHES "X11 task-bar hint and Xft.dpi bounds: off")
    fail("the X11 hint and Xft.dpi bounds were not left out:\n${output}")
endif()
expect_flags(${tree} "${ours_compiled}" "${ours_linked}" "with dpkg-buildflags")

# Nothing of the tests' came in: no test, harness or benchmark target.
run(${CMAKE_COMMAND} --build ${tree} --target help)
string(REGEX MATCHALL "\\.\\.\\. (test_|bench|cantrello_desktop|cantrello_game_fixtures|xclose)[a-z_0-9]*"
    targets "${output}")
if(targets)
    fail("test targets in a build without tests: ${targets}")
endif()

# 3. It builds and installs.
include(ProcessorCount)
ProcessorCount(jobs)
run(${CMAKE_COMMAND} --build ${tree} -j${jobs})
run(${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}/root ${CMAKE_COMMAND} --install ${tree})
set(game ${SCRATCH}/root/usr/bin/cantrello)
foreach(file ${game}
        usr/share/cantrello/New.wav usr/share/cantrello/Gallop.wav
        usr/share/cantrello/Win.wav usr/share/cantrello/Won.wav
        usr/share/applications/io.github.cantrello.Cantrello.desktop
        usr/share/metainfo/io.github.cantrello.Cantrello.metainfo.xml
        usr/share/icons/hicolor/256x256/apps/io.github.cantrello.Cantrello.png
        usr/share/icons/hicolor/scalable/apps/io.github.cantrello.Cantrello.svg
        usr/share/man/man6/cantrello.6.gz)
    if(NOT IS_ABSOLUTE ${file})
        set(file ${SCRATCH}/root/${file})
    endif()
    if(NOT EXISTS ${file})
        fail("not installed: ${file}")
    endif()
endforeach()

# The installed game links no X11 library and carries the hardening: a
# read-only relocation table resolved at load time, and the stack protector.
run(readelf --wide --dynamic --program-headers --dyn-syms ${game})
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${output}")
if(needed MATCHES "libxcb|libX11|Qt6Test")
    fail("the game links what it should not: ${needed}")
endif()
foreach(mark "GNU_RELRO" "BIND_NOW" "__stack_chk_fail")
    if(NOT output MATCHES "${mark}")
        fail("the installed game lacks ${mark}")
    endif()
endforeach()
list(LENGTH needed libraries)
message(STATUS "installed; the game needs ${libraries} libraries, none of X11 or Qt Test, "
    "and has GNU_RELRO, BIND_NOW and the stack protector")
