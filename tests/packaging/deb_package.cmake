# cpack makes a .deb of the existing build whose dependencies are the Debian packages the
# program needs; unpacked into a throwaway root, the program answers --version without a
# display and starts offscreen, making the user's copy of the data file.
#   -DBUILD_DIR= -DWORK= -DCPACK=
foreach(tool dpkg dpkg-deb timeout stat)
    find_program(${tool}_path ${tool})
    if(NOT ${tool}_path)
        message("SKIPPED: ${tool} is not installed")
        return()
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run(${CPACK} -G DEB -B ${WORK}/out --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()

run(${dpkg-deb_path} -f ${debs} Package Version Depends)
message("${output}")
foreach(package libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6
                libsqlcipher0 qt6-qpa-plugins fonts-liberation2 glabels-data)
    if(NOT output MATCHES "Depends:.*[ ,]${package}[ ,(\n]")
        message(FATAL_ERROR "the package does not depend on ${package}")
    endif()
endforeach()

set(root ${WORK}/root)
run(${dpkg_path} -x ${debs} ${root})
set(program ${root}/usr/bin/cofferly)
foreach(path usr/share/cofferly/cfdb.mdb usr/share/applications usr/share/metainfo
             usr/share/icons/hicolor/scalable/apps)
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "not in the package: ${path}")
    endif()
endforeach()

run(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    ${program} --version)
if(NOT output STREQUAL "cofferly 2.2\n")
    message(FATAL_ERROR "--version printed: ${output}")
endif()

# A real start ended by SIGTERM after a few seconds: `timeout` answers 124 when the program was
# still running, that is, it started and waited for its user.
function(start_and_check data_file)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${WORK}/home
                --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
                ${timeout_path} -s TERM 5 ${program} ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 124)
        message(FATAL_ERROR "${program} ${ARGN} ended by itself (${result}):\n${output}")
    endif()
    if(NOT EXISTS ${data_file})
        message(FATAL_ERROR "no data file was made at ${data_file}")
    endif()
    file(SHA256 ${data_file} copy)
    file(SHA256 ${root}/usr/share/cofferly/cfdb.mdb supplied)
    execute_process(COMMAND ${stat_path} -c %a ${data_file} OUTPUT_VARIABLE mode
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT copy STREQUAL supplied OR NOT mode STREQUAL "600")
        message(FATAL_ERROR "${data_file}: mode ${mode}, not a copy of the supplied file")
    endif()
endfunction()
start_and_check(${WORK}/chosen/cfdb.mdb --data-dir ${WORK}/chosen)
start_and_check(${WORK}/home/.local/share/Cofferly/cofferly/cfdb.mdb)
