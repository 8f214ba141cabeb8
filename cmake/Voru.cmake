# voru_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [COST <n>])
# One GoogleTest executable; every test case becomes a CTest test. Tests run with
# the repository root as working directory so that fixtures resolve the same way
# from every build folder. COST marks a suite of long tests: CTest starts them first,
# so that a run without timings of an earlier one (a fresh build folder) does not end
# waiting on them.
function(voru_add_test name)
  cmake_parse_arguments(T "" "COST" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VORU_CONTENT_DIR="${VORU_CONTENT_DIR}"
    VORU_FIXTURES_DIR="${VORU_FIXTURES_DIR}")
  set(labels ${T_LABELS})
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  # Each suite's data folder (preference store, result files) in the build folder, never
  # the user's; tests that need a folder of their own set one.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    # LABELS last: an empty list would take the next property's name as its value.
    PROPERTIES ENVIRONMENT "VORU_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${name}" COST "${T_COST}"
      LABELS "${labels}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# voru_add_bench(<name> SOURCES <files...> LIBS <targets...>)
# One Google Benchmark executable; `make bench` builds and runs them all.
function(voru_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE VORU_CONTENT_DIR="${VORU_CONTENT_DIR}")
  set_property(GLOBAL APPEND PROPERTY VORU_BENCHES ${name})
endfunction()
