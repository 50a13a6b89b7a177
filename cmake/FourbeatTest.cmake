# fourbeat_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value>])
# Builds one GoogleTest program and registers each of its cases with CTest. Its sources
# include the shared helpers of tests/support by file name.
find_package(GTest REQUIRED)
include(GoogleTest)

# The SDL drivers every test runs with. gtest_discover_tests splits a list given in its
# PROPERTIES, so they cannot travel in one ENVIRONMENT there; CTest sets them in its own
# environment instead, which each test inherits.
set(FOURBEAT_TEST_ENVIRONMENT ${CMAKE_BINARY_DIR}/FourbeatTestEnvironment.cmake)
file(WRITE ${FOURBEAT_TEST_ENVIRONMENT} "set(ENV{SDL_VIDEODRIVER} dummy)\nset(ENV{SDL_AUDIODRIVER} dummy)\n")

function(fourbeat_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  # Helpers every test may use (log capture, temporary folders): tests/support.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${FOURBEAT_TEST_ENVIRONMENT})
  set(properties TIMEOUT 120)
  if(ARG_ENV)
    # One variable: a second would be split off as a property name (see above).
    list(APPEND properties ENVIRONMENT ${ARG_ENV})
  endif()
  # Cases keep their index names: printed parameter values (bytes, pointers) make unstable names.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${properties})
endfunction()
