# Checks every #include of the sources against the layering table:
# each folder may include only the folders below it, and the core only the standard library.
# Run as: cmake -DROOT=<repository> -P checkIncludes.cmake
set(rules
    "core/foundation=core/foundation/"
    "core/components=core/foundation/|core/components/"
    "core/classic=core/foundation/|core/components/|core/classic/"
    "core/scene=core/foundation/|core/components/|core/classic/|core/scene/"
    "cinemaPlugin=core/|cinemaPlugin/|host/"
    "host=host/")
set(failures "")
foreach(rule ${rules})
    string(REPLACE "=" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 allowed)
    string(REPLACE "|" ";" allowed "${allowed}")
    file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(file ${files})
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "\"([^\"]+)\"")
                set(target "${CMAKE_MATCH_1}")
                set(ok FALSE)
                foreach(prefix ${allowed})
                    string(FIND "${target}" "${prefix}" at)
                    if(at EQUAL 0)
                        set(ok TRUE)
                    endif()
                endforeach()
                if(NOT ok)
                    string(APPEND failures "${file}: ${line}\n")
                endif()
            elseif(line MATCHES "<([^>]+)>" AND folder MATCHES "^core/")
                # The core depends on the standard library alone.
                set(target "${CMAKE_MATCH_1}")
                if(target MATCHES "/" OR (target MATCHES "\\." AND NOT target MATCHES "^(math|stdint|stddef|string|assert|float|limits)\\.h$"))
                    string(APPEND failures "${file}: ${line}\n")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "Includes that break the layering:\n${failures}")
endif()
message(STATUS "includes follow the layering")
