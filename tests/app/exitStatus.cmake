# Runs the application and checks its exit status, and that no file it must not leave exists.
#   cmake -DAPP=sylvoApp -DARGS="a|b" -DEXPECT=1 [-DABSENT="p|q"] -P exitStatus.cmake
# Arguments are separated by '|' (a ';' would split them on the way here).
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${APP}" ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status STREQUAL EXPECT)
    message(FATAL_ERROR "${APP} ${ARGS}: exit status ${status}, expected ${EXPECT}\n${errors}")
endif()
if(DEFINED ABSENT)
    string(REPLACE "|" ";" absent "${ABSENT}")
    foreach(path IN LISTS absent)
        if(EXISTS "${path}")
            file(REMOVE "${path}")
            message(FATAL_ERROR "${APP} ${ARGS} left ${path} behind")
        endif()
    endforeach()
endif()
