# Flags that every target shares, and the tools that keep builds short.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(GAUNTLET_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize")
option(GAUNTLET_DEVELOPMENT "A development build passes every version check" OFF)
option(GAUNTLET_FUZZ "Build tools/fuzz as libFuzzer programs; clang only" OFF)

# Fused multiply-adds would make the same seed build a different course on another processor.
add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GLM's self-initialising vectors do not count as trivially copyable, though they are as cheap.
add_compile_options(-Wno-range-loop-construct)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports these falsely inside std::string, std::vector and std::optional.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow
                      -Wno-stringop-overread -Wno-array-bounds)
endif()

if(GAUNTLET_SANITIZERS)
  add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=${GAUNTLET_SANITIZERS}
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${GAUNTLET_SANITIZERS})
elseif(NOT CMAKE_BUILD_TYPE)
  add_compile_options(-O2 -g1)
endif()

if(GAUNTLET_FUZZ)
  # Coverage for the fuzzer everywhere; only the fuzz targets link its main. Clang 14 cannot
  # assemble the function-type check beside the coverage counters.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)

find_program(CCACHE ccache)
if(CCACHE)
  # These settings let the cache work with the precompiled header and across checkouts.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE})
endif()
