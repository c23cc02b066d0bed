# Runs a validator that the set-up installs; where it is missing the test is skipped.
#   -DTOOL=desktop-file-validate -DARGS=a,b -DFILE=path
find_program(tool_path ${TOOL})
if(NOT tool_path)
    message("SKIPPED: ${TOOL} is not installed")
    return()
endif()
string(REPLACE "," ";" ARGS "${ARGS}")
execute_process(COMMAND ${tool_path} ${ARGS} ${FILE} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} rejects ${FILE}")
endif()
