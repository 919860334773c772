# SPDX-License-Identifier: GPL-3.0-or-later
# Every language of translations/LINGUAS translates every text of its .po
# (the desktop entry, the metainfo and the manual page): none left
# untranslated or fuzzy, which the build would show in English, and the file
# passes msgfmt's checks of its format strings and header.
#   cmake -DSOURCE=<tree> -P po_files_complete.cmake
cmake_minimum_required(VERSION 3.22)
find_program(MSGFMT msgfmt REQUIRED)
include(${SOURCE}/cmake/Languages.cmake)
cantrello_languages(languages ${SOURCE})
set(incomplete "")
foreach(language IN LISTS languages)
    execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null
                            ${SOURCE}/translations/${language}.po
        RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
    string(STRIP "${said}" said)
    message(STATUS "${language}: ${said}")
    if(NOT status EQUAL 0 OR said MATCHES "untranslated|fuzzy")
        list(APPEND incomplete "${language} (${said})")
    endif()
endforeach()
if(incomplete)
    string(REPLACE ";" "\n  " incomplete "${incomplete}")
    message(FATAL_ERROR "not every text translated:\n  ${incomplete}")
endif()
