find_package(GTest REQUIRED)
include(GoogleTest)

set(ORVANDEL_SCREENSHOTS ${CMAKE_BINARY_DIR}/screenshots)
file(MAKE_DIRECTORY ${ORVANDEL_SCREENSHOTS})

# orvandel_gtest(name SOURCES ... LIBS ... [LABELS ...]): a GoogleTest program.
function(orvandel_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# orvandel_qtest(name SOURCES ... LIBS ... [LABELS ...]): a QtTest program run
# offscreen with real widgets; screenshots go to build/screenshots.
function(orvandel_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_dependencies(${name} orvandel_views)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANDEL_SCREENSHOTS=${ORVANDEL_SCREENSHOTS};ORVANDEL_SERVICE=$<TARGET_FILE:orvandel-service>")
endfunction()
