# The browser build (Emscripten): configured by scripts/web, which first builds
# the static wasm libraries (scripts/web-libs) into DRESSUP_WASM_PREFIX.
#
# The host-only tools (art generator, bundle packer) cannot run as wasm: a
# native build tree (DRESSUP_HOST_BUILD) builds and runs them, and the web
# build packs their output. Only engine/ and game/ are compiled for the web.

set(DRESSUP_WASM_PREFIX "$ENV{DRESSUP_WASM_PREFIX}" CACHE PATH "Static wasm libraries (scripts/web-libs)")
set(DRESSUP_HOST_BUILD "${CMAKE_BINARY_DIR}/host" CACHE PATH "Native build tree that runs the content tools")
if(NOT EXISTS "${DRESSUP_WASM_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in '${DRESSUP_WASM_PREFIX}': run scripts/web (or scripts/web-libs) first")
endif()

# Every library by full path: a -lSDL2_mixer style flag makes emcc switch on
# its own "port" of that library, which downloads sources while linking.
function(dressup_wasm_lib target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_libs)
  foreach(lib ${ARGN})
    list(APPEND _libs "${DRESSUP_WASM_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${_libs}")
  target_include_directories(${target} SYSTEM INTERFACE "${DRESSUP_WASM_PREFIX}/include")
endfunction()

dressup_wasm_lib(SDL2::SDL2 SDL2)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${DRESSUP_WASM_PREFIX}/include/SDL2")
dressup_wasm_lib(PkgConfig::SDL2_IMAGE SDL2_image png16 z)
dressup_wasm_lib(PkgConfig::SDL2_TTF SDL2_ttf harfbuzz freetype z)
dressup_wasm_lib(PkgConfig::SDL2_MIXER SDL2_mixer)
dressup_wasm_lib(SQLite::SQLite3 sqlite3)
# Header-only on the web: the same Debian headers as the desktop build, copied
# into the prefix (never the whole /usr/include, which holds glibc's).
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${DRESSUP_WASM_PREFIX}/include")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${DRESSUP_WASM_PREFIX}/include")

# Tables throw their errors: exceptions on everywhere. The compatibility header
# fills in what Emscripten's older libc++ lacks; the game runs with one thread.
add_compile_options(-fexceptions
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/engine/base/std_compat.h>"
  "$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")
add_link_options(-fexceptions)
# engine/base/threads.h reads it: threaded work runs on the main thread.
add_compile_definitions(DRESSUP_SINGLE_THREAD=1)
# So the thread library the desktop build links is nothing here.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The content tools, built and run natively whenever the web build is built.
if(NOT EXISTS "${DRESSUP_HOST_BUILD}/CMakeCache.txt")
  message(STATUS "Configuring the native tools tree ${DRESSUP_HOST_BUILD}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=EM_CONFIG
            ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${DRESSUP_HOST_BUILD} -G Ninja -DCMAKE_BUILD_TYPE=Release
            -DDRESSUP_BENCH=OFF
    RESULT_VARIABLE _host_rc)
  if(NOT _host_rc EQUAL 0)
    message(FATAL_ERROR "Configuring the native tools tree failed")
  endif()
endif()
set(DRESSUP_STREAMING_SOURCE "${DRESSUP_HOST_BUILD}/streaming")
add_custom_target(art ALL
  COMMAND ${CMAKE_COMMAND} --build ${DRESSUP_HOST_BUILD} --target art fixture_bundle
  COMMENT "Drawing sprites and packing bundles (native tools)"
  USES_TERMINAL)
add_custom_target(fixture_bundle)
add_dependencies(fixture_bundle art)

# The page: dressup.js + dressup.wasm, the start-up package dressup.data
# (content/ and the font: what the first screen needs), and streaming/ (sprite
# bundles and music, fetched when needed), all in <build>/page/.
set(DRESSUP_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "Font packed into the page")
function(dressup_web_page)
  set(_web ${PROJECT_SOURCE_DIR}/engine/front/web)
  set(_out ${CMAKE_BINARY_DIR}/page)
  set_target_properties(dressup PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${_out})
  target_link_options(dressup PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    # SDL's audio reaches for these from its inline JavaScript; emcc adds
    # them only for its own SDL port.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library_funcs.txt
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS','ENV','addRunDependency','removeRunDependency']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_dressup_drive','_dressup_page_focus']"
    "SHELL:--pre-js ${_web}/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${DRESSUP_WEB_FONT}@/fonts/wqy-microhei.ttc"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/art")
  set_property(TARGET dressup APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js)
  file(GLOB_RECURSE _content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET dressup APPEND PROPERTY LINK_DEPENDS ${_content})
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_web}/index.html ${_out}/index.html
    COMMAND ${CMAKE_COMMAND} -DSRC=${DRESSUP_STREAMING_SOURCE} -DDST=${_out}/streaming
            -P ${PROJECT_SOURCE_DIR}/cmake/web_streaming.cmake
    DEPENDS ${_web}/index.html
    COMMENT "Laying out the page and its streaming assets in ${_out}")
  add_dependencies(web_page art dressup)
endfunction()
