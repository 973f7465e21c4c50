# Shared by check_install.cmake and check_deb.cmake: what the desktop entry and the metainfo
# must agree on, read from the files as they were installed.

# Fails unless `file` holds a line "key=value"; sets `out` to the value.
function(desktop_key file key out)
    file(STRINGS "${file}" lines REGEX "^${key}=")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${file}: expected one ${key}= line, found ${count}.")
    endif()
    string(REGEX REPLACE "^${key}=" "" value "${lines}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The entry, the metainfo and the icons under the share folder `share` name one another: the
# metainfo's id and launchable are the entry's file name, the entry's icon is the installed icon.
# Sets `program_out` to the program the entry starts.
function(check_cross_references share program_out)
    set(entry ${share}/applications/${APP_ID}.desktop)
    set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
    file(READ "${metainfo}" xml)
    if(NOT xml MATCHES "<id>${APP_ID}</id>")
        message(FATAL_ERROR "${metainfo}: the component id is not ${APP_ID}.")
    endif()
    if(NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}\\.desktop</launchable>")
        message(FATAL_ERROR "${metainfo}: the launchable is not ${APP_ID}.desktop.")
    endif()

    desktop_key("${entry}" Icon icon)
    if(NOT icon STREQUAL ICON_NAME)
        message(FATAL_ERROR "${entry}: Icon=${icon}, but the icons are installed as ${ICON_NAME}.")
    endif()

    desktop_key("${entry}" Exec exec)
    # A bare program name, found on the PATH like any installed program.
    if(NOT exec MATCHES "^[A-Za-z0-9._-]+$")
        message(FATAL_ERROR "${entry}: Exec=${exec} is not a bare program name.")
    endif()
    if(NOT xml MATCHES "<binary>${exec}</binary>")
        message(FATAL_ERROR "${metainfo}: the provided binary is not ${exec}.")
    endif()

    # The practice's entry starts the same program with the practice's option, under the same icon.
    set(practice ${share}/applications/${APP_ID}.practice.desktop)
    desktop_key("${practice}" Exec practice_exec)
    if(NOT practice_exec STREQUAL "${exec} --practice")
        message(FATAL_ERROR "${practice}: Exec=${practice_exec}, expected ${exec} --practice.")
    endif()
    desktop_key("${practice}" Icon practice_icon)
    if(NOT practice_icon STREQUAL ICON_NAME)
        message(FATAL_ERROR "${practice}: Icon=${practice_icon}, expected ${ICON_NAME}.")
    endif()
    set(${program_out} "${exec}" PARENT_SCOPE)
endfunction()

# Every path the package must hold, relative to the installation prefix.
function(expected_files program out)
    set(files
        ${BINDIR}/${program}
        ${DATADIR}/applications/${APP_ID}.desktop
        ${DATADIR}/applications/${APP_ID}.practice.desktop
        ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
        ${DATADIR}/icons/hicolor/scalable/apps/${ICON_NAME}.svg
        ${DOCDIR}/copyright
        ${DOCDIR}/changelog.gz
        ${MANDIR}/man1/${program}.1.gz
        ${MANDIR}/ja/man1/${program}.1.gz)
    foreach(size IN LISTS icon_sizes)
        list(APPEND files ${DATADIR}/icons/hicolor/${size}x${size}/apps/${ICON_NAME}.png)
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" icon_sizes "${ICON_SIZES}")
