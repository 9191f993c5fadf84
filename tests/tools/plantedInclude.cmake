# Runs the include check on small trees holding one planted source each, against the
# repository's own layout table: a forbidden include must fail the check and name the file,
# an allowed one must pass (so the failures come from the include, not from the tree).
# Run as: cmake -DROOT=<repository> -DWORK=<scratch folder> -P plantedInclude.cmake
cmake_minimum_required(VERSION 3.25)
# folder|include|expected: "fails" or "passes"
set(cases
    "cinemaPlugin|host/standin/console.h|fails"
    "cinemaPlugin|host/standin/standin.h|fails"
    "cinemaPlugin|host/app/objWriter.h|fails"
    "core/foundation|host/standin/console.h|fails"
    "core/components|host/app/objWriter.h|fails"
    "host/interface|host/app/objWriter.h|fails"
    "host/standin|cinemaPlugin/pluginMain.h|fails"
    "cinemaPlugin|host/interface/console.h|passes"
    "host/app|host/standin/console.h|passes"
    "tests/host|host/standin/console.h|passes")
set(failures "")
set(index 0)
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 folder)
    list(GET parts 1 include)
    list(GET parts 2 expected)
    math(EXPR index "${index} + 1")
    set(tree "${WORK}/planted${index}")
    file(REMOVE_RECURSE "${tree}")
    file(COPY "${ROOT}/README.md" DESTINATION "${tree}")
    file(WRITE "${tree}/${folder}/planted.cpp" "#include \"${include}\"\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${ROOT}/tools/checkIncludes.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "fails")
        if(result EQUAL 0 OR NOT output MATCHES "${folder}/planted.cpp")
            string(APPEND failures "${folder} including ${include} was not refused:\n${output}\n")
        endif()
    elseif(NOT result EQUAL 0)
        string(APPEND failures "${folder} including ${include} was refused:\n${output}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "planted includes checked")
