# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo as a build writes it, with or without a home page:
# appstreamcli remarks on nothing (no error, warning or note) but what the
# release it is from is known to say of the game's choices, below; every
# language of translations/LINGUAS has each text the English has; and the
# file names a web address only when a home page was given: then the home
# page itself and one address for each picture in packaging/screenshots/.
#   cmake -DSOURCE=<tree> -DSCRATCH=<folder> -DAPP_ID=<id> [-DHOMEPAGE=<url>]
#         -P metainfo_validates.cmake
# or, for a metainfo written before (an installed package's):
#   cmake -DSOURCE=<tree> -DMETAINFO=<file> [-DHOMEPAGE=<url>] -P metainfo_validates.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT DEFINED HOMEPAGE)
    set(HOMEPAGE "")
endif()

if(METAINFO)
    set(metainfo ${METAINFO})
else()
    include(${SOURCE}/packaging/Metainfo.cmake)
    set(metainfo ${SCRATCH}/${APP_ID}.metainfo.xml)
    file(REMOVE_RECURSE ${SCRATCH})
    cantrello_write_metainfo(${SOURCE}/packaging/${APP_ID}.metainfo.xml.in ${metainfo}
        "${HOMEPAGE}" "" ${SOURCE}/translations)
endif()

execute_process(COMMAND appstreamcli --version OUTPUT_VARIABLE version)
string(REGEX MATCH "[0-9]+\\.[0-9.]+" version "${version}")
execute_process(COMMAND appstreamcli validate --no-net ${metainfo}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "appstreamcli ${version}: ${output}")
# What each AppStream may remark on, and why; anything else fails:
# - before 1.0 the <developer> element was not known yet: 0.16 notes it as an
#   unknown tag (and validates), while 1.0 asks for it in place of the
#   <developer_name> that 0.16 knew;
# - from 1.0 on, a metainfo with no home page draws a warning and fails
#   validation. The game has no web site of its own, so a build names none
#   unless a packager gives one, rather than an invented address.
set(expected "")
if(version VERSION_LESS 1.0)
    list(APPEND expected "I: [^ ]+ unknown-tag developer")
elseif(HOMEPAGE STREQUAL "")
    list(APPEND expected "W: [^ ]+ url-homepage-missing")
endif()
string(REGEX MATCHALL "(^|\n)[EWI]: [^\n]*" remarks "${output}")
set(unexpected "")
foreach(remark IN LISTS remarks)
    string(STRIP "${remark}" remark)
    set(known FALSE)
    foreach(pattern IN LISTS expected)
        if(remark MATCHES "^${pattern}$")
            set(known TRUE)
        endif()
    endforeach()
    if(NOT known)
        list(APPEND unexpected "${remark}")
    endif()
endforeach()
if(unexpected)
    message(FATAL_ERROR "the metainfo draws remarks: ${unexpected}")
endif()
list(LENGTH remarks count)
list(LENGTH expected expected_count)
if(NOT count EQUAL expected_count)
    message(FATAL_ERROR "expected ${expected_count} remark(s) (${expected}), got: ${remarks}")
endif()
# a warning fails validation; nothing else may
if(NOT status EQUAL 0 AND NOT expected MATCHES "^W: ")
    message(FATAL_ERROR "appstreamcli failed the metainfo (status ${status})")
endif()

file(READ ${metainfo} text)

# Each text in every language: msgfmt leaves out what a .po does not
# translate, and the store shows the English there. Debian 12's gettext
# names a language there as the .po does (pt_BR, zh_CN), Debian 13's as
# BCP 47 has it, a script perhaps added (pt-BR, zh-Hans-CN).
include(${SOURCE}/cmake/Languages.cmake)
cantrello_languages(languages ${SOURCE})
foreach(element name summary p caption)
    string(REGEX MATCHALL "<${element}>" english "${text}")
    list(LENGTH english count)
    if(element STREQUAL "name")
        set(count 1) # the game's; the developers' is a name in no language
    endif()
    if(count EQUAL 0 AND NOT element STREQUAL "caption")
        message(FATAL_ERROR "no <${element}> in English")
    endif()
    foreach(language IN LISTS languages)
        string(REPLACE "_" "[-_]([A-Z][a-z][a-z][a-z]-)?" tag ${language})
        string(REGEX MATCHALL "<${element} xml:lang=\"${tag}\">[^<]" translated "${text}")
        list(LENGTH translated translated_count)
        if(NOT translated_count EQUAL count)
            message(FATAL_ERROR "${language}: ${translated_count} <${element}> for the English ${count}")
        endif()
    endforeach()
endforeach()
list(LENGTH languages count)
message(STATUS "every text in English and ${count} other languages")

string(REGEX MATCHALL "[a-z]+://[^<\" ]*" addresses "${text}")
if(HOMEPAGE STREQUAL "")
    if(addresses)
        message(FATAL_ERROR "web addresses with no home page given: ${addresses}")
    endif()
    return()
endif()

if(NOT text MATCHES "<url type=\"homepage\">${HOMEPAGE}</url>")
    message(FATAL_ERROR "the home page is not named")
endif()
list(REMOVE_ITEM addresses "${HOMEPAGE}")
file(GLOB pictures RELATIVE ${SOURCE}/packaging/screenshots ${SOURCE}/packaging/screenshots/*.png)
set(expected "")
foreach(picture ${pictures})
    list(APPEND expected "${HOMEPAGE}/screenshots/${picture}")
endforeach()
list(SORT expected)
list(SORT addresses)
if(NOT addresses STREQUAL expected OR expected STREQUAL "")
    message(FATAL_ERROR "screenshot addresses:\n  ${addresses}\nbut the pictures in the tree:\n  ${expected}")
endif()
list(LENGTH expected count)
message(STATUS "home page and ${count} screenshots named")
