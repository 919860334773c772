# SPDX-License-Identifier: GPL-3.0-or-later
# The languages the game speaks besides English: translations/LINGUAS, one a
# line, named as Qt names its own translations (pt_BR, zh_CN). The one reader
# of that file for the build and the tests' scripts (cmake -P) alike.
#   cantrello_languages(<variable> <source tree>)
function(cantrello_languages variable source)
    set(list_file ${source}/translations/LINGUAS)
    file(STRINGS ${list_file} languages REGEX "^[^#]")
    list(TRANSFORM languages STRIP)
    list(FILTER languages EXCLUDE REGEX "^$")
    if(NOT languages)
        message(FATAL_ERROR "${list_file} names no language")
    endif()
    # a configuration reads it again when the list changes
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    endif()
    set(${variable} ${languages} PARENT_SCOPE)
endfunction()
