# Every third-party package, found once. Packages come from scripts/debian-packages.txt.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)

# Tweeny is header only and ships no CMake file; we use its easing functions.
find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# stb: libstb.so already holds the implementations; its headers come in as SYSTEM.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(stb INTERFACE ${STB_LINK_LIBRARIES})

if(SPINDLE_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(SPINDLE_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
