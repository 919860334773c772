# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler and linker flags for what the game ships.
#
# Hardening as Debian's dpkg-buildflags gives it: stack protector, fortified
# libc calls (these need an optimising build, and are left to the sanitizers
# in a sanitizer build), and a read-only relocation table resolved at load time
# (-z relro -z now). GCC on Debian makes position-independent executables by
# default.
#
# A distribution builds with flags of its own (CXXFLAGS, LDFLAGS, or
# CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS). Each of the four is added only
# where those flags say nothing about it, either way: a builder's
# -fstack-protector-all, -D_FORTIFY_SOURCE=3 or -Wl,-z,lazy stands, and is not
# followed by a second, different one of ours. CANTRELLO_HARDENING=OFF adds
# none of them.
option(CANTRELLO_HARDENING
    "Add hardening flags wherever the builder's own flags do not already choose" ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(builder_compile "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(builder_link "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# cantrello_harden(<what> <builder's flags> <pattern>) is true when the
# project adds <what>: hardening is on and no flag of the builder's matches.
set(hardening_report "")
macro(cantrello_harden result what flags pattern)
    if(NOT CANTRELLO_HARDENING)
        set(${result} OFF)
    elseif("${flags}" MATCHES "${pattern}")
        set(${result} OFF)
        string(APPEND hardening_report " ${what}: the builder's;")
    else()
        set(${result} ON)
        string(APPEND hardening_report " ${what}: ours;")
    endif()
endmacro()

if(NOT CANTRELLO_SANITIZE)
    cantrello_harden(add_stack_protector "stack protector" "${builder_compile}"
        "-f(no-)?stack-protector")
    cantrello_harden(add_fortify "_FORTIFY_SOURCE" "${builder_compile}" "_FORTIFY_SOURCE")
    if(add_stack_protector)
        add_compile_options(-fstack-protector-strong)
    endif()
    if(add_fortify)
        add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    endif()
endif()
# -Wl,-z,relro, -Wl,-zrelro, -Wl,-z,relro,-z,now, "-z now", -z norelro, -z lazy
cantrello_harden(add_relro "-z relro" "${builder_link}" "z[ ,]?(no)?relro")
cantrello_harden(add_now "-z now" "${builder_link}" "z[ ,]?(now|lazy)")
if(add_relro)
    add_link_options(LINKER:-z,relro)
endif()
if(add_now)
    add_link_options(LINKER:-z,now)
endif()
if(CANTRELLO_HARDENING)
    message(STATUS "Hardening flags:${hardening_report}")
else()
    message(STATUS "Hardening flags: none added (CANTRELLO_HARDENING is off)")
endif()

# Reproducible builds: the source and build folders' paths stay out of the
# debug information and __FILE__, so two build trees of one commit give the
# same bytes (the build folder comes last so that it wins when it lies inside
# the source folder); and a warning for __DATE__ and __TIME__. The code moc
# writes includes each header through its target's include path rather than
# by a path relative to the build folder, which would name where that lies.
add_compile_options(-Wdate-time
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
set(CMAKE_AUTOMOC_PATH_PREFIX ON)
