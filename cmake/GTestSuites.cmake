# client_gtest_suites(TARGET PREFIX [WORKING_DIRECTORY DIR] [ENVIRONMENT VAR=VALUE...])
#
# Registers one CTest test per GoogleTest suite of TARGET, named PREFIX.<Suite>, each running
# the program once with --gtest_filter=<Suite>.*. A sanitised process takes most of a second to
# start and to check for leaks at its end, so a process per test case spent most of the suite's
# time starting processes; a suite shares its program's start, and a failing case still shows by
# name in the suite's output. The list of suites is read from the program when CTest runs (as
# gtest_discover_tests' PRE_TEST mode does), so the build never runs a test program.
function(client_gtest_suites target prefix)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  set(environment "${ARG_ENVIRONMENT}")
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
set(ctest_file [==[${ctest_file}]==])
if(NOT EXISTS \"\${ctest_file}\" OR NOT \"\${ctest_file}\" IS_NEWER_THAN \"\${program}\"
   OR NOT \"\${ctest_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
  include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuitesList.cmake]==])
  client_list_gtest_suites(\"\${program}\" [==[${prefix}]==] [==[${ARG_WORKING_DIRECTORY}]==]
                           [==[${environment}]==] \"\${ctest_file}\")
endif()
include(\"\${ctest_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
