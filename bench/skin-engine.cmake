# The pixel engine's image operations against pixman, and its vector kernels against its own
# plain ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_SKIN_ENGINE_BENCH_PEERS REQUIRED IMPORTED_TARGET pixman-1)
tarvex_add_bench(skin_engine_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_engine_bench.cpp
    LIBS tarvex_skin_engine PkgConfig::TARVEX_SKIN_ENGINE_BENCH_PEERS)
