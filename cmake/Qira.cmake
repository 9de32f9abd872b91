# One library per source folder: every .cpp but the tests and fuzz targets;
# its *_test.cpp files make one test program, its *_fuzz.cpp one fuzz target each.
function(qira_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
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
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QIRA_TEST_BINARY_DIR=${PROJECT_BINARY_DIR}"
                 TIMEOUT 300)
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
