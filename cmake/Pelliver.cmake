# Helpers that place programs into the ready base folder (build/base) and declare tests.

set(PELLIVER_BASE_DIR ${CMAKE_BINARY_DIR}/base)
# Installed, the same layout is lib/pelliver under the prefix.
set(PELLIVER_INSTALL_DIR lib/pelliver)
file(MAKE_DIRECTORY ${PELLIVER_BASE_DIR}/plugins ${PELLIVER_BASE_DIR}/tools ${PELLIVER_BASE_DIR}/work)

# Every subfolder of `dir` that has a CMakeLists.txt is added, so new plug-ins and tools
# need no edit here.
function(pelliver_add_subfolders dir)
  file(GLOB children CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A program in `folder` of the base folder, named <file_name>.exe as stored tasks name it.
function(pelliver_base_program target file_name folder)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file_name} SUFFIX ".exe"
    RUNTIME_OUTPUT_DIRECTORY ${PELLIVER_BASE_DIR}/${folder})
  install(TARGETS ${target} RUNTIME DESTINATION ${PELLIVER_INSTALL_DIR}/${folder})
endfunction()

# A plug-in: plugins/<file_name>.exe.
function(pelliver_plugin target file_name)
  pelliver_base_program(${target} ${file_name} plugins ${ARGN})
endfunction()

# A tool: tools/<file_name>.exe.
function(pelliver_tool target file_name)
  pelliver_base_program(${target} ${file_name} tools ${ARGN})
endfunction()

# A GoogleTest program; its tests run with the build folder's base layout at hand
# (PELLIVER_BASE) and the repository's fixtures (PELLIVER_SOURCE).
function(pelliver_test target)
  if(NOT PELLIVER_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    PELLIVER_BASE="${PELLIVER_BASE_DIR}" PELLIVER_SOURCE="${PROJECT_SOURCE_DIR}"
    PELLIVER_TEST_BIN="${CMAKE_CURRENT_BINARY_DIR}")
  if(T_DEPENDS)
    add_dependencies(${target} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()
