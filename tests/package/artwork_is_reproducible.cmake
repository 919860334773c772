# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the artwork (twelve horse frames, the notes as designed and in
# higher contrast, and the icon) into a scratch folder and compares it, file
# by file, with what is committed under assets/.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/make_artwork.py ${SCRATCH}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_artwork.py failed")
endif()
file(GLOB_RECURSE generated RELATIVE ${SCRATCH} ${SCRATCH}/assets/*.svg)
list(LENGTH generated count)
if(count LESS 15)
    message(FATAL_ERROR "only ${count} pictures were generated")
endif()
foreach(svg ${generated})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${svg} ${SOURCE}/${svg}
        RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${svg} differs from what tools/make_artwork.py writes")
    endif()
endforeach()
message(STATUS "${count} pictures match their generator")
