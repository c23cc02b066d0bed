# `cmake --install` into a fresh prefix puts every file in its standard place, and the installed
# program finds the supplied data file under that prefix.
#   -DBUILD_DIR= -DPREFIX= -DAPP_ID= -DICON_SIZES=16,24,...
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/cofferly share/cofferly/cfdb.mdb share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(SHA256 ${BUILD_DIR}/share/cofferly/cfdb.mdb supplied)
file(SHA256 ${PREFIX}/share/cofferly/cfdb.mdb installed)
if(NOT supplied STREQUAL installed)
    message(FATAL_ERROR "the installed data file is not the supplied one")
endif()

# Each PNG icon is a PNG of its folder's size (width and height are bytes 16..23 of the file).
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size IN LISTS ICON_SIZES)
    set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "not installed: ${png}")
    endif()
    file(READ ${png} signature LIMIT 8 HEX)
    file(READ ${png} dimensions OFFSET 16 LIMIT 8 HEX)
    math(EXPR expected_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${expected_hex}" 2 -1 digits)
    string(LENGTH "${digits}" length)
    math(EXPR zeros "8 - ${length}")
    string(REPEAT "0" ${zeros} padding)
    string(TOLOWER "${padding}${digits}${padding}${digits}" wanted)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL wanted)
        message(FATAL_ERROR "${png}: not a ${size}x${size} PNG (${signature} ${dimensions})")
    endif()
endforeach()

# The installed program looks for the supplied file under its own prefix (its help says where).
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${PREFIX}/bin/cofferly --help
                OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT help MATCHES "copied [^\n]*\n *${PREFIX}/share/cofferly/cfdb.mdb\n")
    message(FATAL_ERROR "installed program's help (${result}):\n${help}")
endif()
