# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo as a build writes it, with or without a home page:
# appstreamcli finds nothing to remark (no error, warning or note), and the
# file names a web address only when a home page was given: then the home
# page itself and one address for each picture in packaging/screenshots/.
#   cmake -DSOURCE=<tree> -DSCRATCH=<folder> -DAPP_ID=<id> [-DHOMEPAGE=<url>]
#         -P metainfo_validates.cmake
cmake_minimum_required(VERSION 3.22)
include(${SOURCE}/packaging/Metainfo.cmake)

set(metainfo ${SCRATCH}/${APP_ID}.metainfo.xml)
file(REMOVE_RECURSE ${SCRATCH})
cantrello_write_metainfo(${SOURCE}/packaging/${APP_ID}.metainfo.xml.in ${metainfo}
    "${HOMEPAGE}" "")

execute_process(COMMAND appstreamcli validate --no-net ${metainfo}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "appstreamcli: ${output}")
if(NOT status EQUAL 0 OR output MATCHES "(^|\n)[EWI]: ")
    message(FATAL_ERROR "the metainfo does not validate cleanly")
endif()

file(READ ${metainfo} text)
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
