# Runs the screenshot tool into a fresh folder and compares every picture it makes with the one in
# doc/, byte for byte: Qt's PNG writer puts no date or other changing chunk in a file, so the same
# window gives the same file, and a picture that differs is either a window that changed or a
# picture in doc/ that was not taken again. (doc/worksheet*.png come from tools/worksheet_picture,
# doc/practice-fitted.png from the browser: they are not this tool's.)
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND ${TOOL} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "voltmeter-screenshots failed (${status}).")
endif()
set(pictures menu.png quiz.png quiz-furigana.png practice.png practice-ammeter.png
    practice-light.png practice-furigana.png wiring.png wiring-furigana.png)
file(GLOB written RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
list(SORT written)
set(expected ${pictures})
list(SORT expected)
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "voltmeter-screenshots wrote ${written}; this check compares ${expected}.")
endif()
set(differing)
foreach(name ${pictures})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${name}" "${DOC_DIR}/${name}"
                    RESULT_VARIABLE same OUTPUT_QUIET ERROR_QUIET)
    if(NOT same EQUAL 0)
        list(APPEND differing "${name}")
    endif()
endforeach()
if(differing)
    list(JOIN differing ", " names)
    message(FATAL_ERROR "Not as in doc/: ${names}. The new ones are in ${OUT_DIR}; if the change "
                        "is meant, take them again with: cmake --build build --target screenshots")
endif()
