# A test program run by CTest in `shards` processes side by side, each taking
# every shards-th test: a process per test would spend more time starting
# (and checking for leaks at its end) than testing. A failing shard's output
# names the tests that failed; run them alone with --gtest_filter.
function(qira_test_shards target shards)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}.${shard} COMMAND ${target})
    set_tests_properties(${target}.${shard} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};GTEST_BRIEF=1;${ARG_ENVIRONMENT}"
      TIMEOUT 1200)
  endforeach()
endfunction()

# One library per source folder: every .cpp but the tests and fuzz targets;
# its *_test.cpp files make one test program, its *_fuzz.cpp one fuzz target each.
function(qira_module name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  file(GLOB testsupport CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_testing.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(fuzzers)
    list(REMOVE_ITEM sources ${fuzzers})
  endif()
  if(testsupport)
    list(REMOVE_ITEM sources ${testsupport})
  endif()
  # Headers under internal/ serve this folder alone.
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  # For the check that a folder includes only the folders it depends on.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY QIRA_MODULES "${name}=${folder}")
  set_property(GLOBAL PROPERTY QIRA_DEPENDS_${name} ${ARG_DEPENDS})
  set_property(GLOBAL PROPERTY QIRA_TEST_DEPENDS_${name} ${ARG_TEST_DEPENDS})

  # Helpers that other folders' tests share (fixtures, scripted doubles).
  if(testsupport)
    add_library(${name}_testing STATIC ${testsupport})
    target_link_libraries(${name}_testing PUBLIC ${name} GTest::gtest ${ARG_TEST_DEPENDS})
  endif()

  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest_main ${ARG_TEST_DEPENDS})
    if(testsupport)
      target_link_libraries(${name}_tests PRIVATE ${name}_testing)
    endif()
    if(NOT ARG_SHARDS)
      set(ARG_SHARDS 2)
    endif()
    qira_test_shards(${name}_tests ${ARG_SHARDS} ENVIRONMENT QIRA_TEST_BINARY_DIR=${PROJECT_BINARY_DIR})
  endif()

  if(QIRA_FUZZ)
    foreach(fuzzer ${fuzzers})
      get_filename_component(fuzz_name ${fuzzer} NAME_WE)
      add_executable(${fuzz_name} ${fuzzer})
      target_compile_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
      target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${fuzz_name} PRIVATE ${name})
      add_dependencies(fuzzers ${fuzz_name})
    endforeach()
  endif()
endfunction()

# The test that every folder includes only the folders its module depends on
# and keeps to the other folders' public headers; called once every module
# is made, it writes their dependencies down for the check.
function(qira_include_check)
  get_property(modules GLOBAL PROPERTY QIRA_MODULES)
  set(lines "")
  foreach(entry ${modules})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 folder)
    get_property(depends GLOBAL PROPERTY QIRA_DEPENDS_${name})
    get_property(testDepends GLOBAL PROPERTY QIRA_TEST_DEPENDS_${name})
    string(REPLACE ";" "," depends "${depends}")
    string(REPLACE ";" "," testDepends "${testDepends}")
    string(APPEND lines "${name}|${folder}|${depends}|${testDepends}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/modules.txt "${lines}")
  add_test(NAME ModuleBoundaries.IncludesFollowTheDependencies
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DMODULES=${PROJECT_BINARY_DIR}/modules.txt
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
endfunction()
