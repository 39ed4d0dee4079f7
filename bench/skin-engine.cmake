# The pixel engine's image operations against pixman, and its vector kernels against its own
# plain ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_SKIN_ENGINE_BENCH_PEERS REQUIRED IMPORTED_TARGET pixman-1)
tarvex_add_bench(skin_engine_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_engine_bench.cpp
    LIBS tarvex_skin_engine PkgConfig::TARVEX_SKIN_ENGINE_BENCH_PEERS)
# The pixel engine's picture conversions against libyuv and its blur against a plain separable
# blur, with the vector kernels against the portable ones. libyuv ships no pkg-config file.
find_path(TARVEX_LIBYUV_INCLUDE libyuv.h)
find_library(TARVEX_LIBYUV yuv)
if(TARVEX_BENCH AND (NOT TARVEX_LIBYUV_INCLUDE OR NOT TARVEX_LIBYUV))
    message(FATAL_ERROR "skin_engine_bench needs libyuv (libyuv-dev)")
endif()
    LIBS tarvex_skin_engine ${TARVEX_LIBYUV})
if(TARGET skin_engine_bench)
    target_include_directories(skin_engine_bench PRIVATE ${TARVEX_LIBYUV_INCLUDE})
endif()
