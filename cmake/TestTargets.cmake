# The two kinds of test program and how ctest runs them.
#
# pf_add_gtest(NAME SOURCES... [LIBRARIES lib...] [PROGRAMS MACRO=target...]
#              [DEFINITIONS def...] [NO_PRETTY_VALUES] [ENVIRONMENT var=value...])
#   A GoogleTest program whose tests ctest lists one by one. Each PROGRAMS
#   entry gives the test the path of a built program as the macro MACRO and
#   builds that program first. ENVIRONMENT is set for every listed test.
#
# pf_add_qt_test(NAME SOURCES... PLATFORM platform TIMEOUT seconds
#                [LIBRARIES lib...] [PROGRAMS MACRO=target...])
#   A Qt Test program run by ctest as one test named NAME, on the Qt platform
#   PLATFORM ("offscreen", or "minimal" where a drag needs a real drag loop),
#   ended after TIMEOUT seconds.
#
# Both include the source tree (tests include "tests/support/...") and return
# nothing: further properties go on the target NAME after the call.

# The shared part: the program, its libraries, and the programs it runs.
function(pf_add_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;PROGRAMS;DEFINITIONS")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  foreach(program IN LISTS arg_PROGRAMS)
    if(NOT program MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.+)$")
      message(FATAL_ERROR "${name}: PROGRAMS takes MACRO=target, not \"${program}\"")
    endif()
    target_compile_definitions(${name} PRIVATE "${CMAKE_MATCH_1}=\"$<TARGET_FILE:${CMAKE_MATCH_2}>\"")
    add_dependencies(${name} ${CMAKE_MATCH_2})
  endforeach()
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
endfunction()

function(pf_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_VALUES" "" "SOURCES;LIBRARIES;PROGRAMS;DEFINITIONS;ENVIRONMENT")
  pf_add_test_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} GTest::gtest_main
    PROGRAMS ${arg_PROGRAMS} DEFINITIONS ${arg_DEFINITIONS})
  set(discovery)
  if(arg_NO_PRETTY_VALUES)
    list(APPEND discovery NO_PRETTY_VALUES)
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND discovery PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} ${discovery})
endfunction()

function(pf_add_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PLATFORM;TIMEOUT" "SOURCES;LIBRARIES;PROGRAMS")
  if(NOT arg_PLATFORM OR NOT arg_TIMEOUT)
    message(FATAL_ERROR "${name}: pf_add_qt_test needs PLATFORM and TIMEOUT")
  endif()
  pf_add_test_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} Qt6::Test PROGRAMS ${arg_PROGRAMS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${arg_PLATFORM}" TIMEOUT ${arg_TIMEOUT})
endfunction()
