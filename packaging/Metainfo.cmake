# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo, written from its template. The game has no web site
# of its own, so the metainfo names a home page and the addresses of its
# screenshots only when a packager gives a home page; otherwise it names no
# web address at all. The screenshots are the pictures in
# packaging/screenshots/, taken by the end-to-end test, to be served at
# <screenshots URL>/<file name>; each names its picture in every language as
# well (<name>-<language>.png, with xml:lang) where the folder holds one.
#
# The template is in English. Each language that translations/LINGUAS names
# comes from its translations/<language>.po, merged in by gettext's msgfmt
# --xml as freedesktop projects merge theirs: name, summary, each paragraph of
# the description and of the release notes, and the screenshots' captions.
#
# cantrello_write_metainfo(<template> <output> <home page URL> <screenshots URL>
#                          <translations folder>)
# An empty screenshots URL stands for <home page URL>/screenshots. The
# English alone is written to english/<output's name> beside the output. Used
# by the metainfo tests, and by the build as a script:
#   cmake -DTEMPLATE=<template> -DOUTPUT=<output> -DHOMEPAGE=<URL> -DSCREENSHOTS=<URL>
#         -DTRANSLATIONS=<translations folder> -P Metainfo.cmake
#
# cantrello_metainfo_for_translators(<template> <output>) writes the English
# the translations are extracted from: everything a translator sees, the
# screenshots' captions too, and the addresses left as placeholders.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/Languages.cmake)

function(cantrello_write_metainfo template output homepage screenshots translations)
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
        # each picture in every language it was taken in as well, where
        # screenshots/ holds <name>-<language>.png beside <name>.png
        cantrello_languages(languages ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..)
        string(REGEX MATCHALL "[ ]*<image>@CANTRELLO_SCREENSHOTS_URL@/[^<]+\\.png</image>\n"
               images "${text}")
        foreach(image IN LISTS images)
            string(REGEX REPLACE ".*/([^/<]+)\\.png</image>\n" "\\1" picture "${image}")
            string(REGEX REPLACE "<image>.*" "" indent "${image}")
            set(localized "${image}")
            foreach(language IN LISTS languages)
                if(EXISTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/screenshots/${picture}-${language}.png)
                    string(APPEND localized "${indent}<image xml:lang=\"${language}\">"
                           "@CANTRELLO_SCREENSHOTS_URL@/${picture}-${language}.png</image>\n")
                endif()
            endforeach()
            string(REPLACE "${image}" "${localized}" text "${text}")
        endforeach()
        string(REPLACE "&" "&amp;" CANTRELLO_HOMEPAGE_URL "${homepage}")
        string(REPLACE "&" "&amp;" CANTRELLO_SCREENSHOTS_URL "${screenshots}")
    endif()
    # msgfmt finds the rules for what to translate by the file's name
    # (*.metainfo.xml), so the English keeps the output's name
    get_filename_component(name ${output} NAME)
    get_filename_component(folder ${output} DIRECTORY)
    set(english ${folder}/english/${name})
    file(CONFIGURE OUTPUT ${english} CONTENT "${text}" @ONLY)
    find_program(CANTRELLO_MSGFMT msgfmt REQUIRED)
    file(MAKE_DIRECTORY ${folder}/merged)
    execute_process(COMMAND ${CANTRELLO_MSGFMT} --xml --template=${english} -d ${translations}
                            -o ${folder}/merged/${name}
                    RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0 OR NOT error STREQUAL "")
        message(FATAL_ERROR "msgfmt could not merge the translations into ${name}: ${error}")
    endif()
    # rewritten only when it changes, so an install copies it only then
    file(COPY_FILE ${folder}/merged/${name} ${output} ONLY_IF_DIFFERENT)
endfunction()


function(cantrello_metainfo_for_translators template output)
    configure_file(${template} ${output} COPYONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cantrello_write_metainfo("${TEMPLATE}" "${OUTPUT}" "${HOMEPAGE}" "${SCREENSHOTS}"
                             "${TRANSLATIONS}")
endif()
