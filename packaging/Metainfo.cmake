# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo, written from its template. The game has no web site
# of its own, so the metainfo names a home page and the addresses of its
# screenshots only when a packager gives a home page; otherwise it names no
# web address at all. The screenshots are the pictures in
# packaging/screenshots/, taken by the end-to-end test, to be served at
# <screenshots URL>/<file name>.
#
# cantrello_write_metainfo(<template> <output> <home page URL> <screenshots URL>)
# An empty screenshots URL stands for <home page URL>/screenshots. Used by
# packaging/CMakeLists.txt and by the metainfo tests.

function(cantrello_write_metainfo template output homepage screenshots)
    file(READ ${template} text)
    # the block that needs a home page lies between two comment lines
    set(block "[ ]*<!-- with a home page[^\n]*\n(.*)[ ]*<!-- end of what needs a home page -->\n")
    if(NOT text MATCHES "${block}")
        message(FATAL_ERROR "${template}: no block marked for a home page")
    endif()
    if(homepage STREQUAL "")
        string(REGEX REPLACE "${block}" "" text "${text}")
    else()
        foreach(url IN ITEMS "${homepage}" "${screenshots}")
            if(NOT url STREQUAL "" AND NOT url MATCHES "^https?://[^ <>\"]+$")
                message(FATAL_ERROR "not a web address: \"${url}\"")
            endif()
        endforeach()
        string(REGEX REPLACE "/+$" "" homepage "${homepage}")
        string(REGEX REPLACE "/+$" "" screenshots "${screenshots}")
        if(screenshots STREQUAL "")
            set(screenshots "${homepage}/screenshots")
        endif()
        string(REGEX REPLACE "${block}" "\\1" text "${text}")
        string(REPLACE "&" "&amp;" CANTRELLO_HOMEPAGE_URL "${homepage}")
        string(REPLACE "&" "&amp;" CANTRELLO_SCREENSHOTS_URL "${screenshots}")
    endif()
    # rewritten only when it changes, so an install copies it only then
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()

