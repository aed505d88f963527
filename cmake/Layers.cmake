# How a folder becomes a target. New source files are picked up without touching any list.

# Shared by every target, so that all of them can reuse one precompiled header.
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL FMT_SHARED)
include_directories(${PROJECT_SOURCE_DIR}/src)

file(CONFIGURE OUTPUT Precompiled.cpp CONTENT "")
add_library(Precompiled OBJECT ${PROJECT_BINARY_DIR}/Precompiled.cpp)
target_precompile_headers(Precompiled PRIVATE
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
  <memory> <optional> <set> <span> <string> <string_view> <unordered_map> <utility>
  <variant> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(gauntlet_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  target_sources(${target} PRIVATE ${sources} ${PROJECT_BINARY_DIR}/Precompiled.cpp)
  target_precompile_headers(${target} REUSE_FROM Precompiled)
endfunction()

# gauntlet_library(NAME FOLDER [USES lower layers...] [WRAPS third-party libraries...])
function(gauntlet_library name folder)
  cmake_parse_arguments(ARG "" "" "USES;WRAPS" ${ARGN})
  add_library(${name} STATIC)
  gauntlet_sources(${name} ${PROJECT_SOURCE_DIR}/${folder})
  target_link_libraries(${name} PUBLIC ${ARG_USES})
  # Only the search paths and the libraries: a package's own flags would rule out the shared
  # precompiled header.
  foreach(package IN LISTS ARG_WRAPS)
    pkg_check_modules(${package} REQUIRED QUIET ${package})
    target_include_directories(${name} SYSTEM PRIVATE ${${package}_INCLUDE_DIRS})
    target_link_libraries(${name} PRIVATE ${${package}_LINK_LIBRARIES})
  endforeach()
endfunction()

# gauntlet_program(NAME MAIN_FILE libraries...)
function(gauntlet_program name main)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/${main})
  target_precompile_headers(${name} REUSE_FROM Precompiled)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
