# The chart control repainting a line chart of 100,000 points at 1280 x 800 (ground, axes, grid,
# labels and the line), against cairo stroking the same polyline on a cleared surface of the same
# size; the server panel's health dial against cairo drawing the same shapes; thirty line charts
# written as PNG files against cairo's PNG writer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_CHART_BENCH_PEERS REQUIRED IMPORTED_TARGET cairo)
if(TARGET tarvex_chart)
    tarvex_add_bench(outside_chart_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_chart_bench.cpp
        LIBS tarvex_chart TarvexPlatformGfx PkgConfig::TARVEX_CHART_BENCH_PEERS)
endif()
