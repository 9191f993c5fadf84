# sylvo_library(NAME DEPS...): a static library made of every source in the calling folder.
# Includes are written from the repository root.
function(sylvo_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# sylvo_test_suite(NAME FOLDER LIBS...): one test program for every *_test.cpp in tests/FOLDER.
function(sylvo_test_suite name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*_test.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} sylvoTestSupport GTest::gmock GTest::gtest_main)
    # Each build tree's tests keep their files in a folder of their own, never in the
    # machine's shared temporary folder, where other checkouts and runs leave theirs.
    set(tmp ${CMAKE_BINARY_DIR}/testTmp/)
    file(MAKE_DIRECTORY ${tmp})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TEST_TMPDIR=${tmp}")
endfunction()
