# The map canvas on the base map with 10,000 points and 10,000 links at 1920 x 1080: the full
# redraw against cairo drawing the same polygons, pictures and lines straight onto an image
# surface; then the pan, wheel and hit-test steps against the frame budget.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_GIS_BENCH_PEERS REQUIRED IMPORTED_TARGET cairo)
if(TARGET tarvex_gis AND TARVEX_BENCH)
    tarvex_add_bench(outside_gis_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_gis_bench.cpp
        LIBS tarvex_gis TarvexPlatformGfx PkgConfig::TARVEX_GIS_BENCH_PEERS)
    if(TARGET gis_base_map)
        add_dependencies(outside_gis_bench gis_base_map)
    endif()
endif()
