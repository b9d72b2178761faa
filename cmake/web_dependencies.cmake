# The browser build's third-party packages, under the same target names as on the desktop.
# scripts/build-web-deps builds the compiled ones for WebAssembly into SPINDLE_WEB_DEPS and
# links the header-only ones into its include folder.
set(SPINDLE_WEB_DEPS "$ENV{HOME}/.cache/spindle-web-deps/prefix" CACHE PATH
    "The prefix scripts/build-web-deps installed into")
list(APPEND CMAKE_PREFIX_PATH ${SPINDLE_WEB_DEPS})
list(APPEND CMAKE_FIND_ROOT_PATH ${SPINDLE_WEB_DEPS})
# Clipper and the JSON reader throw, and the game catches: exceptions on everywhere.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand over from one coroutine to the next, which WebAssembly does as a tail call.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# The desktop compiler's warning switches that this one does not know, and this one's
# coroutines still being std::experimental underneath.
add_compile_options(-Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)

set(web_include ${SPINDLE_WEB_DEPS}/include)
set(web_lib ${SPINDLE_WEB_DEPS}/lib)

# Ours, never the compiler's own SDL2 package (which asks for a download).
find_package(SDL2 CONFIG REQUIRED PATHS ${web_lib}/cmake/SDL2 NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS ${web_lib}/cmake/SDL2_mixer NO_DEFAULT_PATH)
add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)

# A library of the prefix (empty `archive` for header-only ones) as an imported target.
function(spindle_web_library target archive)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${web_include} ${ARGN})
  if(archive)
    target_link_libraries(${target} INTERFACE ${web_lib}/${archive})
  endif()
endfunction()

spindle_web_library(SQLite::SQLite3 libsqlite3.a)
spindle_web_library(box2d::box2d libbox2d.a)
spindle_web_library(PkgConfig::POLYCLIPPING libpolyclipping.a ${web_include}/polyclipping)
spindle_web_library(LibXml2::LibXml2 libxml2.a ${web_include}/libxml2)
spindle_web_library(stb libstb.a ${web_include}/stb)
spindle_web_library(nlohmann_json::nlohmann_json "")
spindle_web_library(glm::glm "")
spindle_web_library(tweeny "")
spindle_web_library(CLI11::CLI11 "")
spindle_web_library(svgpp "")
target_link_libraries(svgpp INTERFACE LibXml2::LibXml2)
# fmt and spdlog header-only: no compiled copies of them for the browser.
spindle_web_library(fmt::fmt "")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
spindle_web_library(spdlog::spdlog "")
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
