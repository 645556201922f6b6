# With WISP_UNITY_BUILD, a library's files are compiled in batches (see CMakeLists.txt).
function(wisp_unity_build target)
  if(WISP_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# A library made of every source file found below the given folders, so that adding a
# file to a folder is all it takes to build it.
function(wisp_library name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    wisp_apply_options(${name})
    wisp_unity_build(${name})
    if(WISP_SANITIZE)
      target_link_options(${name} PUBLIC -fsanitize=address,undefined)
    endif()
  endif()
endfunction()

# Test code is compiled for the build rather than for speed: at -O1 in an optimised build and
# -O0 under the sanitizers (what it tests, the libraries, keeps the build's own level), with
# the headers most test files read parsed once for all of them. Half of a build's compiling
# is test code, and this halves it on a small machine. Only the test programs take the
# precompiled headers, so a game or engine file that forgets an include still fails to build
# (where the libraries are not compiled in batches: see WISP_UNITY_BUILD).
#
# Every test target compiles with the same flags, so the headers are compiled once, by the
# shared helpers' library, and the test programs reuse them (PCH_FROM), rather than once
# per program.
function(wisp_test_compile_options target)
  cmake_parse_arguments(arg "" "PCH_FROM" "" ${ARGN})
  if(WISP_SANITIZE)
    # Under the sanitizers most of -O1's time goes to optimising the instrumented test code
    # (it halves a test file's compile); the sanitizers check it as well at -O0, clang's
    # warnings do not depend on the level, and the code under test keeps the build's -O1.
    target_compile_options(${target} PRIVATE -O0)
  elseif(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    target_compile_options(${target} PRIVATE -O1)
  endif()
  if(WISP_TEST_PCH AND arg_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_PCH_FROM})
  elseif(WISP_TEST_PCH)
    # glm through the engine's math types, which set how glm is configured; the world, the
    # log's capture and the asset store are what most test files build on.
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> ${PROJECT_SOURCE_DIR}/engine/math/Types.h
      ${PROJECT_SOURCE_DIR}/engine/core/World.h ${PROJECT_SOURCE_DIR}/engine/log/LogCapture.h
      ${PROJECT_SOURCE_DIR}/engine/binding/AssetStore.h
      <algorithm> <chrono> <coroutine> <deque> <functional> <map> <memory> <optional> <string>
      <unordered_map> <variant> <vector>)
  endif()
endfunction()

# One test program for every folder below tests/ that holds test sources, named after
# the folder (tests/engine/core -> test_engine_core), so that a broken test in one
# service does not stop the others from building.
function(wisp_test_programs root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(dirs)
  foreach(f ${all})
    get_filename_component(d ${f} DIRECTORY)
    if(NOT d MATCHES "/support$")
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  # Shared test helpers, as a library: a test program takes only the helpers it uses.
  file(GLOB support CONFIGURE_DEPENDS ${root}/support/*.cpp)
  add_library(test_support STATIC ${support})
  target_link_libraries(test_support PUBLIC wisp_game GTest::gtest)
  target_include_directories(test_support PUBLIC ${root})
  target_compile_definitions(test_support PUBLIC WISP_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
  wisp_apply_options(test_support)
  wisp_test_compile_options(test_support)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${root} ${d})
    # Tests of the desktop's folders build only with the desktop.
    if(NOT WISP_DESKTOP AND rel MATCHES "^(engine/(gl|window|openal)|desktop)")
      continue()
    endif()
    string(REPLACE "/" "_" stem ${rel})
    set(target test_${stem})
    file(GLOB sources CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${target} ${sources})
    # What each test program links is stated in tests/CMakeLists.txt, by folder.
    if(NOT DEFINED WISP_TEST_LINKS_${stem})
      message(FATAL_ERROR "tests/${rel} has tests but no WISP_TEST_LINKS_${stem} in tests/CMakeLists.txt")
    endif()
    target_link_libraries(${target} PRIVATE ${WISP_TEST_LINKS_${stem}} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${target} PRIVATE ${root})
    target_compile_definitions(${target} PRIVATE WISP_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
    wisp_apply_options(${target})
    wisp_test_compile_options(${target} PCH_FROM test_support)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "WISP_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# Links a library made by wisp_library, whether it has sources yet or not.
function(wisp_link target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# An engine folder's library, engine_<folder>, made from the sources of engine/<folder>/ (less
# those named after EXCLUDE) and called from that folder's CMakeLists.txt. DEPENDS names the
# other engine folders it includes, and no others (tests/layers checks the include lines
# against it); LIBRARIES, what it needs from outside the project. wisp_engine gathers them
# all, for the game.
function(wisp_engine_library folder)
  cmake_parse_arguments(arg "" "" "DEPENDS;LIBRARIES;EXCLUDE" ${ARGN})
  set(name engine_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${folder}/*.cpp)
  foreach(x ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/${x}$")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    wisp_apply_options(${name})
    wisp_unity_build(${name})
    if(WISP_SANITIZE)
      target_link_options(${name} PUBLIC -fsanitize=address,undefined)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
  list(TRANSFORM arg_DEPENDS PREPEND engine_ OUTPUT_VARIABLE deps)
  wisp_link(${name} ${deps} ${arg_LIBRARIES})
  target_link_libraries(wisp_engine INTERFACE ${name})
  set_property(GLOBAL APPEND PROPERTY WISP_ENGINE_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY WISP_ENGINE_DEPENDS_${folder} ${arg_DEPENDS})
endfunction()

# Static libraries that need each other would still link; the engine's folders are layers,
# so a circle among them (or a dependency on a folder that is not built) stops the
# configuration instead.
function(wisp_check_engine_layers)
  get_property(folders GLOBAL PROPERTY WISP_ENGINE_FOLDERS)
  foreach(f ${folders})
    get_property(deps GLOBAL PROPERTY WISP_ENGINE_DEPENDS_${f})
    foreach(d ${deps})
      if(NOT d IN_LIST folders)
        message(FATAL_ERROR "engine/${f} depends on engine/${d}, which is not built here")
      endif()
    endforeach()
    _wisp_engine_visit(${f} "")
  endforeach()
endfunction()

function(_wisp_engine_visit folder path)
  if(folder IN_LIST path)
    list(APPEND path ${folder})
    list(JOIN path " -> " circle)
    message(FATAL_ERROR "The engine's folders depend on each other in a circle: ${circle}")
  endif()
  get_property(done GLOBAL PROPERTY WISP_ENGINE_LAYER_CHECKED_${folder})
  if(done)
    return()
  endif()
  list(APPEND path ${folder})
  get_property(deps GLOBAL PROPERTY WISP_ENGINE_DEPENDS_${folder})
  foreach(d ${deps})
    _wisp_engine_visit(${d} "${path}")
  endforeach()
  set_property(GLOBAL PROPERTY WISP_ENGINE_LAYER_CHECKED_${folder} TRUE)
endfunction()
