# engine_module(<Name> [DEPS <public deps>...] [PRIVATE_DEPS <deps>...] [TEST_DEPS <deps>...])
# Declares one engine-style module rooted at the calling directory: Public/ headers,
# Private/ sources, and Tests/*.cpp built into <Name>Tests and registered with ctest.
function(engine_module NAME)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/Private/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/Public/*.h ${dir}/Private/*.h)
  add_library(${NAME} STATIC ${sources} ${headers})
  target_include_directories(${NAME} PUBLIC ${dir}/Public PRIVATE ${dir}/Private)
  target_link_libraries(${NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})

  if(QUORIN_BUILD_TESTS AND EXISTS ${dir}/Tests)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/Tests/*.cpp)
    # Lets one developer build only the test files they are working on.
    if(QUORIN_TEST_MATCH)
      list(FILTER tests INCLUDE REGEX "${QUORIN_TEST_MATCH}")
    endif()
    if(tests)
      add_executable(${NAME}Tests ${tests})
      target_include_directories(${NAME}Tests PRIVATE ${dir}/Tests ${dir}/Private)
      target_link_libraries(${NAME}Tests PRIVATE ${NAME} ${M_TEST_DEPS} GTest::gtest GTest::gtest_main)
      gtest_discover_tests(${NAME}Tests DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QUORIN_SOURCE_ROOT=${PROJECT_SOURCE_DIR}")
    endif()
  endif()
endfunction()
