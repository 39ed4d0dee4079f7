# The skin toolkit's pixel engine against pixman, its TGA codec against stb_image and its key
# tables against std::unordered_map.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_SKIN_BENCH_PEERS REQUIRED IMPORTED_TARGET pixman-1 stb)
tarvex_add_bench(skin_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_bench.cpp
    LIBS tarvex_skin PkgConfig::TARVEX_SKIN_BENCH_PEERS)
