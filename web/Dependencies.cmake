# The browser build's side of the top level, read before anything else is configured.
#
# The header-only libraries (glm, nlohmann-json, stb) come from the build machine's
# /usr/include, but the compiler must not see the rest of that folder (the machine's own C
# library would shadow the browser's). A staging folder in the build tree holds links to
# those three alone, and small package files stand in for the machine's CMake packages.
set(WISP_WEB_STAGING ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WISP_WEB_STAGING}/include ${WISP_WEB_STAGING}/cmake)
foreach(lib glm nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${WISP_WEB_STAGING}/include/${lib} SYMBOLIC)
endforeach()
file(WRITE ${WISP_WEB_STAGING}/cmake/glmConfig.cmake
  "if(NOT TARGET glm::glm)\n"
  "  add_library(glm::glm INTERFACE IMPORTED)\n"
  "  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WISP_WEB_STAGING}/include)\n"
  "endif()\n")
file(WRITE ${WISP_WEB_STAGING}/cmake/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${WISP_WEB_STAGING}/include)\n"
  "endif()\n")
file(WRITE ${WISP_WEB_STAGING}/cmake/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION 3.11.0)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(glm_DIR ${WISP_WEB_STAGING}/cmake CACHE PATH "" FORCE)
set(nlohmann_json_DIR ${WISP_WEB_STAGING}/cmake CACHE PATH "" FORCE)
set(WISP_STB_INCLUDE_DIR ${WISP_WEB_STAGING}/include/stb CACHE PATH "" FORCE)

# The browser has no desktop window, and the tests and benchmarks run natively.
set(WISP_DESKTOP OFF)
set(WISP_BUILD_TESTS OFF)
set(WISP_BUILD_BENCHMARKS OFF)
# Bad data is reported through exceptions inside the loaders, so they must be caught here
# as on the desktop. The browser's own exception instructions, not the compiler's older
# emulation, which routes every call that may throw out through JavaScript and back: that
# made the start several times slower and the program larger.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The instructions every browser with those exception instructions has had for longer:
# float to integer conversions that saturate (not a range check around every one), sign
# extension, and memory copies and fills (memory.copy / memory.fill in place of calls).
# They take 0.7 KB of Brotli (4.8 KB raw) off the program and narrow no browser the game
# runs in.
add_compile_options(-mnontrapping-fptoint -msign-ext -mbulk-memory)
add_link_options(-mnontrapping-fptoint -msign-ext -mbulk-memory)
# Small functions are inlined as at any optimisation level: Emscripten's size levels turn
# inlining off altogether, which left the maths and containers as calls and made the start
# (reading and checking the levels, loading the scene) and every frame far slower, for
# 20 KB less to download.
add_compile_options(-sINLINING_LIMIT=0)
# Link-time optimisation over the whole program, for size: the optimiser sees every file
# at once, drops what no path reaches and merges and inlines across files. The wasm came out
# a quarter smaller (690 KB raw in place of 936; 228 KB Brotli in place of 265), and the
# start took as long as before (make web-figures).
add_compile_options(-flto $<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options(-flto)
# What this Emscripten's C++ library lacks of C++20 and the engine uses: <coroutine> and
# std::bit_cast (web/compat), and vectors that can be constant-initialised, which the object registry asks
# for with constinit. Without the check the registry is still zero-initialised before any
# object exists, since its default constructor only zeroes three pointers.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_definitions(constinit=)

