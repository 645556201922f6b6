# The browser preset's toolchain: Emscripten's own toolchain file, wherever this machine's
# Emscripten is (emsdk's environment, the emcc on the PATH, or Debian's package).
set(wisp_emscripten_roots)
if(DEFINED ENV{EMSCRIPTEN})
  list(APPEND wisp_emscripten_roots "$ENV{EMSCRIPTEN}")
endif()
if(DEFINED ENV{EMSDK})
  list(APPEND wisp_emscripten_roots "$ENV{EMSDK}/upstream/emscripten")
endif()
find_program(WISP_EMCC emcc)
if(WISP_EMCC)
  # Debian's /usr/bin/emcc is a link into the installation; emsdk's emcc lies in it.
  get_filename_component(wisp_emcc_real "${WISP_EMCC}" REALPATH)
  get_filename_component(wisp_emcc_dir "${wisp_emcc_real}" DIRECTORY)
  list(APPEND wisp_emscripten_roots "${wisp_emcc_dir}")
endif()
list(APPEND wisp_emscripten_roots /usr/share/emscripten /usr/lib/emscripten)

foreach(root ${wisp_emscripten_roots})
  if(EXISTS "${root}/cmake/Modules/Platform/Emscripten.cmake")
    include("${root}/cmake/Modules/Platform/Emscripten.cmake")
    return()
  endif()
endforeach()
message(FATAL_ERROR "Emscripten's toolchain file was not found (looked in: ${wisp_emscripten_roots}); "
                    "install Emscripten (scripts/install-web-deps.sh --build) or set EMSCRIPTEN to its folder")
