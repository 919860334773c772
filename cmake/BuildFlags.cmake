# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler and linker flags for what the game ships.
#
# Hardening as Debian's dpkg-buildflags gives it: stack protector, fortified
# libc calls (these need an optimising build, and are left to the sanitizers
# in a sanitizer build), and a read-only relocation table resolved at load time
# (-z relro -z now). GCC on Debian makes position-independent executables by
# default.
if(NOT CANTRELLO_SANITIZE)
    add_compile_options(-fstack-protector-strong)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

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
