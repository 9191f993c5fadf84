# Runs the application with a file it reads as its output, on a copy of the plug-in's folder:
# the run must fail (1) and leave that file as it was, with nothing beside it.
#   cmake -DAPP=sylvoApp -DPLUGIN=path/Sylvo44_R11.so -DWORK=folder -DOUTPUT=name -P inputAsOutput.cmake
# OUTPUT is a name within the copied folder (the library itself, a resource).
get_filename_component(pluginFolder "${PLUGIN}" DIRECTORY)
get_filename_component(pluginName "${PLUGIN}" NAME)
file(REMOVE_RECURSE "${WORK}")
file(COPY "${pluginFolder}/" DESTINATION "${WORK}")
set(output "${WORK}/${OUTPUT}")
file(SHA256 "${output}" before)
file(GLOB_RECURSE entriesBefore LIST_DIRECTORIES true "${WORK}/*")
execute_process(COMMAND "${APP}" --plugin "${WORK}/${pluginName}" --output "${output}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 120)
file(SHA256 "${output}" after)
file(GLOB_RECURSE entriesAfter LIST_DIRECTORIES true "${WORK}/*")
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "${APP} with ${OUTPUT} as output: exit status ${status}, expected 1\n${errors}")
endif()
if(NOT before STREQUAL after)
    message(FATAL_ERROR "${APP} changed ${output}, which it reads")
endif()
if(NOT entriesBefore STREQUAL entriesAfter)
    message(FATAL_ERROR "${APP} left files in ${WORK}: ${entriesAfter}")
endif()
if(NOT errors MATCHES "a file this run reads")
    message(FATAL_ERROR "${APP} did not say why it refused ${output}: ${errors}")
endif()
file(REMOVE_RECURSE "${WORK}")
