# The graphics layer against pixman and cairo: fills, copies, alpha blending, bilinear stretching
# and list-row text.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_GFX_BENCH_PEERS REQUIRED IMPORTED_TARGET pixman-1 cairo)
tarvex_add_bench(platform_gfx_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform_gfx_bench.cpp
    LIBS TarvexPlatformGfx PkgConfig::TARVEX_GFX_BENCH_PEERS)
