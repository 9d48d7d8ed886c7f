# One static library per area directory. Sources are globbed so that adding a file needs no edit
# here; tests of an area live in <area>/tests and join the test executable of their tree.
#
#   vant_area(<target> <dir> [DEPS libs...] [EXCLUDE files...] [ALONE files...] [TESTS_INTO <test-group>])
#
# ALONE names sources (tests too) that are compiled by themselves rather than in a batch: files that
# instantiate so much that a batch holding them would pass a minute or 1.5 GB of compiler memory.
function(vant_area target dir)
  cmake_parse_arguments(A "" "TESTS_INTO" "DEPS;EXCLUDE;ALONE" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/${dir})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(ex IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${root}/${ex})
  endforeach()
  if(NOT srcs)
    # An area declared ahead of its first source still gives a library to link.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  foreach(alone IN LISTS A_ALONE)
    set_source_files_properties(${root}/${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})

  if(NOT A_TESTS_INTO)
    set(A_TESTS_INTO vuz)
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${root}/tests/*.cpp)
  # The area's tests are batched among themselves, so that a new test of one area never regroups
  # (and never clashes with) the tests of another. The batches are applied by vant_test_executable.
  set(batch_index 0)
  set(in_batch 0)
  foreach(test IN LISTS tests)
    file(RELATIVE_PATH relative ${root} ${test})
    if(relative IN_LIST A_ALONE)
      continue()
    endif()
    if(in_batch EQUAL CMAKE_UNITY_BUILD_BATCH_SIZE)
      math(EXPR batch_index "${batch_index} + 1")
      set(in_batch 0)
    endif()
    math(EXPR in_batch "${in_batch} + 1")
    set_property(GLOBAL APPEND PROPERTY VANT_TEST_BATCHES "${test}|${target}_${batch_index}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VANT_TESTS_${A_TESTS_INTO} ${tests})
  set_property(GLOBAL APPEND PROPERTY VANT_TESTLIBS_${A_TESTS_INTO} ${target})
  set_property(GLOBAL APPEND PROPERTY VANT_ALL_AREAS ${target})
  set_property(GLOBAL PROPERTY VANT_AREA_DIR_${target} ${dir})
endfunction()

# Writes the area graph (each area's directory and direct links) and has CTest check it against the
# includes: tools/check-areas.cmake. Call once every area and its links are declared.
function(vant_area_graph_check)
  get_property(areas GLOBAL PROPERTY VANT_ALL_AREAS)
  set(text "")
  foreach(area IN LISTS areas)
    get_property(dir GLOBAL PROPERTY VANT_AREA_DIR_${area})
    get_target_property(links ${area} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    string(APPEND text "${area};${dir};${links}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/areas.txt CONTENT "${text}")
  if(VANT_BUILD_TESTS)
    add_test(NAME area_graph COMMAND ${CMAKE_COMMAND} -DAREAS=${CMAKE_BINARY_DIR}/areas.txt
      -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/tools/check-areas.cmake)
    # The check itself, over a small tree with one fault of each kind.
    set(fixture ${PROJECT_SOURCE_DIR}/tools/tests/area-graph)
    add_test(NAME area_graph_finds_faults COMMAND ${CMAKE_COMMAND} -DAREAS=${fixture}/areas.txt -DROOT=${fixture}
      -P ${PROJECT_SOURCE_DIR}/tools/check-areas.cmake)
    set_tests_properties(area_graph_finds_faults PROPERTIES PASS_REGULAR_EXPRESSION
      "Gamma.cpp: includes src/alpha/Alpha.h of area alpha, which gamma does not link.*alpha links beta but includes nothing of it.*cycle of links: alpha;beta.*has 3 fault")
  endif()
endfunction()

# One test executable per test group, run by CTest as a few shards: every shard is one process that
# runs its share of the cases, so process start and leak checks are paid per shard, not per case. A
# failing case is named in the shard's output.
set(VANT_TEST_SHARDS 4 CACHE STRING "Processes each test executable is split into")

function(vant_test_executable group)
  if(NOT VANT_BUILD_TESTS)
    return()
  endif()
  get_property(tests GLOBAL PROPERTY VANT_TESTS_${group})
  get_property(libs GLOBAL PROPERTY VANT_TESTLIBS_${group})
  if(NOT tests)
    return()
  endif()
  get_property(batches GLOBAL PROPERTY VANT_TEST_BATCHES)
  foreach(entry IN LISTS batches)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 batch)
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${batch})
  endforeach()
  add_executable(${group}_tests ${tests})
  # Tests without a batch (ALONE) compile by themselves.
  set_target_properties(${group}_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  target_link_libraries(${group}_tests PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  target_compile_definitions(${group}_tests PRIVATE VANT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_precompile_headers(${group}_tests PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestPrecompiled.h)
  foreach(shard RANGE 1 ${VANT_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${group}_tests.${shard}of${VANT_TEST_SHARDS} COMMAND ${group}_tests --gtest_brief=1)
    set_tests_properties(${group}_tests.${shard}of${VANT_TEST_SHARDS} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${VANT_TEST_SHARDS};GTEST_SHARD_INDEX=${index};VANT_TEST_TMP=${CMAKE_BINARY_DIR}/test_tmp")
  endforeach()
endfunction()
