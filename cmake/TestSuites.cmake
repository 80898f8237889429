# One CTest test per GoogleTest suite of a test program, found when CTest starts, as
# gtest_discover_tests' PRE_TEST mode finds single cases: each test runs the suite's cases in one
# process. A test process costs a sanitized program about a fifth of a second to start and its
# leak check at exit, which one process a case paid some 1,400 times a suite run.
#
# tv_discover_suites(<target> <property> <value> ...) registers the target's suites with the
# properties given; this file, included by CTest, writes them (tv_write_suite_tests).

set(TV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(tv_discover_suites target)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(properties "")
  foreach(item IN LISTS ARGN)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(program [==[$<TARGET_FILE:${target}>]==])
if(EXISTS \"\${program}\")
  if(NOT EXISTS [==[${ctest_file}]==] OR \"\${program}\" IS_NEWER_THAN [==[${ctest_file}]==])
    include([==[${TV_TEST_SUITES_SCRIPT}]==])
    tv_write_suite_tests(\"\${program}\" [==[${ctest_file}]==] [==[${CMAKE_CURRENT_BINARY_DIR}]==]
                         [===[${properties}]===])
  endif()
  include([==[${ctest_file}]==])
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Lists the program's suites and writes one test each into ctest_file. A suite whose every case
# was skipped (GoogleTest passes none) counts as skipped.
function(tv_write_suite_tests program ctest_file working_directory properties)
  execute_process(COMMAND "${program}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_directory}" TIMEOUT 60
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "listing the suites of ${program} failed (${result}):\n${listing}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot (a typed suite's
    # line goes on with a comment); its cases follow, indented.
    if(line MATCHES "^([^ #][^ ]*)\\.(  #.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND content
        "add_test([==[${suite}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES"
        " WORKING_DIRECTORY [==[${working_directory}]==]"
        " SKIP_REGULAR_EXPRESSION [==[\\[  PASSED  \\] 0 tests\\.]==]${properties})\n")
    endif()
  endforeach()
  file(WRITE "${ctest_file}" "${content}")
endfunction()
