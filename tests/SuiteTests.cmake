# Read by ctest before it runs anything: one entry per test suite of a binary, so the tests of a
# suite share one process. The list is taken from the binary itself and taken again whenever the
# binary or its registration is newer than it.
# Given: binary, working_dir, prefix, suffix, environment, timeout, list_file.
if(NOT EXISTS "${binary}")
  add_test("${prefix}NOT_BUILT" "${prefix}NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${list_file}" OR NOT "${list_file}" IS_NEWER_THAN "${binary}" OR
   NOT "${list_file}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}" OR
   NOT "${list_file}" IS_NEWER_THAN "${CMAKE_PARENT_LIST_FILE}")
  execute_process(COMMAND "${binary}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_dir}"
                  OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${binary} could not list its tests (${result}):\n${listed}\n${errors}")
  endif()
  # Skipped when no test of the suite passed and none failed: gtest's summary ends in the list
  # of the skipped.
  set(all_skipped "\\[  PASSED  \\] 0 tests\\.\n(\\[  SKIPPED \\] [^\n]*\n)+[ \n]*$")
  set(properties " WORKING_DIRECTORY [==[${working_dir}]==]")
  if(environment)
    string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
  endif()
  if(timeout)
    string(APPEND properties " TIMEOUT [==[${timeout}]==]")
  endif()
  string(APPEND properties " SKIP_REGULAR_EXPRESSION [==[${all_skipped}]==]")
  set(entries "")
  string(REPLACE "\n" ";" lines "${listed}")
  foreach(line IN LISTS lines)
    # A suite's line has no indent and ends in a dot (a typed suite adds a comment after it).
    if(line MATCHES "^([^ #]+)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      set(name "${prefix}${suite}${suffix}")
      string(APPEND entries
        "add_test([==[${name}]==] [==[${binary}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES${properties})\n")
    endif()
  endforeach()
  file(WRITE "${list_file}" "${entries}")
endif()
include("${list_file}")
