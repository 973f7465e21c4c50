# Installs the build into a scratch prefix and checks what a desktop needs to show and start the
# program: the entry, the metainfo, every icon at its size, and the program the entry names.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/check_common.cmake)

# A fresh prefix each time, so a file that is no longer installed cannot linger from a former run.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${PREFIX} failed (${status}).")
endif()

set(share ${PREFIX}/${DATADIR})
check_cross_references(${share} program)
expected_files(${program} files)
foreach(f IN LISTS files)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "Not installed: ${f}")
    endif()
endforeach()

# Icon themes take a PNG only at the size its folder names; read it from the IHDR chunk.
foreach(size IN LISTS icon_sizes)
    set(png ${share}/icons/hicolor/${size}x${size}/apps/${ICON_NAME}.png)
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${png} is not a PNG file.")
    endif()
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${png} is ${width}x${height}, its folder says ${size}x${size}.")
    endif()
endforeach()

# What the menu runs: the entries' program, started as each entry would. Still running after two
# seconds means it came up (its libraries, plugins and resources were found) and waits for the
# pupil; exiting before that is a failure.
foreach(option IN ITEMS "" "--practice")
    execute_process(COMMAND ${PREFIX}/${BINDIR}/${program} ${option}
                    TIMEOUT 2 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status MATCHES "timeout")
        message(FATAL_ERROR
                "${program} ${option} from an entry's Exec line ended at once (${status}):\n${out}")
    endif()
endforeach()
message(STATUS "Installed into ${PREFIX}; ${program} starts and keeps running, plainly and for practice.")
