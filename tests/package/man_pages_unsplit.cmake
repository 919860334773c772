# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as the build wrote it, in English and in every language of
# translations/LINGUAS, splits no word at the end of a line when a reader's
# terminal is 60, 80 or 100 columns wide: a line may end in a hyphen only
# where the text itself has one ("command-line"). Laid out as man does, by
# groff with preconv for the UTF-8; skipped where groff is not installed.
#   cmake -DSOURCE=<tree> -DPAGES=<build>/packaging -DSCRATCH=<folder>
#         -P man_pages_unsplit.cmake
cmake_minimum_required(VERSION 3.22)
find_program(GROFF groff)
if(NOT GROFF)
    message("SKIP: no groff (groff-base) to lay out the manual pages")
    return()
endif()
include(${SOURCE}/cmake/Languages.cmake)
cantrello_languages(languages ${SOURCE})
# as they are installed, compressed
set(pages ${PAGES}/cantrello.6.gz)
foreach(language IN LISTS languages)
    list(APPEND pages ${PAGES}/man/${language}/cantrello.6.gz)
endforeach()
find_program(GZIP gzip REQUIRED)
file(MAKE_DIRECTORY ${SCRATCH})

set(hyphen "‐") # U+2010, as groff writes a hyphen in UTF-8
set(split "")
foreach(page IN LISTS pages)
    if(NOT EXISTS ${page})
        message(FATAL_ERROR "${page} is missing: build the project first")
    endif()
    set(plain ${SCRATCH}/cantrello.6)
    execute_process(COMMAND ${GZIP} -dc ${page} OUTPUT_FILE ${plain} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${page}: gzip could not read it")
    endif()
    # the words as written: font changes and the escapes for a hyphen gone
    file(READ ${plain} source)
    string(REGEX REPLACE "\\\\f[BIRP]|\\\\f\\([A-Z][A-Z]|\\\\&|\\\\%" "" source "${source}")
    string(REPLACE "\\-" "-" source "${source}")
    foreach(width 60 80 100)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                    ${GROFF} -k -man -Tutf8 -P-c -rLL=${width}n -rcR=1 ${plain}
            OUTPUT_VARIABLE text ERROR_VARIABLE errors)
        # no bold or underline by overstriking (a letter, a backspace)
        string(ASCII 8 backspace)
        string(REGEX REPLACE ".${backspace}" "" text "${text}")
        string(REGEX MATCHALL "[^ \n]*${hyphen}\n *[^ \n]*" breaks "${text}")
        foreach(break IN LISTS breaks)
            string(REGEX REPLACE "${hyphen}\n *" "-" joined "${break}")
            string(FIND "${source}" "${joined}" at)
            if(at EQUAL -1)
                string(REPLACE "\n" " " shown "${break}")
                list(APPEND split "${page} at ${width} columns: ${shown}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(split)
    string(REPLACE ";" "\n  " split "${split}")
    message(FATAL_ERROR "words split at a line's end:\n  ${split}")
endif()
list(LENGTH pages count)
message(STATUS "${count} manual pages: no word split at 60, 80 or 100 columns")
