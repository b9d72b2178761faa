# Every third-party package, found once. Packages come from scripts/debian-packages.txt; the
# browser build's from scripts/build-web-deps.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web_dependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)

# Tweeny is header only and ships no CMake file; we use its easing functions.
find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# stb: libstb.so already holds the implementations; its headers come in as SYSTEM.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(stb INTERFACE ${STB_LINK_LIBRARIES})

# The GL loader, and EGL for drawing with no display (the window and context come from SDL2).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
# Xlib, to notice a window that another program destroyed (SDL loads it, but does not say).
find_package(X11 REQUIRED)

# Clipper, the polygon clipping the carving is defined against; its .pc has an empty version.
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)

if(SPINDLE_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(SPINDLE_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()

# SVG pattern outlines: svgpp (header only, over Boost) reading a libxml2 tree.
find_package(LibXml2 REQUIRED)
find_path(SVGPP_INCLUDE_DIR svgpp/svgpp.hpp REQUIRED)
find_package(Boost REQUIRED)
add_library(svgpp INTERFACE)
target_include_directories(svgpp SYSTEM INTERFACE ${SVGPP_INCLUDE_DIR})
target_link_libraries(svgpp INTERFACE LibXml2::LibXml2 Boost::headers)

# Animated GIFs (the carve's timelapse): giflib.
find_package(GIF REQUIRED)
