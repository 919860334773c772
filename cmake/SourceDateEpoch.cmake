# SPDX-License-Identifier: GPL-3.0-or-later
# The time stamp a reproducible package carries (SOURCE_DATE_EPOCH, in seconds
# since 1970): the environment's when it is set, else the time of the last
# commit, else, outside a git checkout, the date of the newest entry in
# packaging/changelog.
function(cantrello_source_date_epoch source_dir out)
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    find_program(CANTRELLO_GIT git)
    if(CANTRELLO_GIT)
        execute_process(COMMAND ${CANTRELLO_GIT} -C ${source_dir} log -1 --format=%ct
            OUTPUT_VARIABLE epoch RESULT_VARIABLE failed
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT failed AND epoch MATCHES "^[0-9]+$")
            set(${out} ${epoch} PARENT_SCOPE)
            return()
        endif()
    endif()
    # a changelog trailer line: " -- Name <address>  Sun, 13 Dec 2026 11:32:29 +0000"
    file(STRINGS ${source_dir}/packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
    execute_process(COMMAND date -u -d "${date}" +%s
        OUTPUT_VARIABLE epoch RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No SOURCE_DATE_EPOCH: not a git checkout, and no date in "
            "${source_dir}/packaging/changelog")
    endif()
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

