# Included by CTest through the file client_gtest_suites makes: lists the suites of PROGRAM and
# writes CTEST_FILE, one test per suite named PREFIX.<Suite>. ENVIRONMENT is a list.
function(client_list_gtest_suites PROGRAM PREFIX WORKING_DIRECTORY ENVIRONMENT CTEST_FILE)
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
  endif()

  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    # A suite's line starts at the left and ends with a dot (a typed or parameterised suite adds a
    # comment after it); its cases are indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "^DISABLED_")
        list(APPEND suites "${suite}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)

  set(content "")
  foreach(suite IN LISTS suites)
    set(name "${PREFIX}.${suite}")
    string(APPEND content "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n")
    # A suite whose cases passed but for some that were skipped ends with 77 (tests/support/GTestMain.cpp).
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] SKIP_RETURN_CODE 77")
    if(ENVIRONMENT)
      string(APPEND content " ENVIRONMENT [==[${ENVIRONMENT}]==]")
    endif()
    string(APPEND content ")\n")
  endforeach()
  if(NOT suites)
    string(APPEND content "message(WARNING [==[${PROGRAM} has no test suites]==])\n")
  endif()
  file(WRITE "${CTEST_FILE}" "${content}")
endfunction()
