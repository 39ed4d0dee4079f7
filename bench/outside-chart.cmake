# The chart control repainting a line chart of 100,000 points at 1280 x 800 (ground, axes, grid,
# labels and the line), against cairo stroking the same polyline on a cleared surface of the same
# size and against Qt 5 Charts rendering a QChartView of the same line into an offscreen QImage;
# the same chart resized; the server panel's health dial against cairo drawing the same shapes and
# a QPolarChart dial; thirty line charts written as PNG files against cairo's PNG writer and
# gnuplot's pngcairo terminal. Qt's side is a file of its own (outside_chart_peer.cpp): Qt's
# headers and the platform's never meet in one translation unit.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_CHART_BENCH_PEERS REQUIRED IMPORTED_TARGET cairo)
if(TARGET tarvex_chart AND TARVEX_BENCH)
    find_package(Qt5 REQUIRED COMPONENTS Widgets Charts)
    tarvex_add_bench(outside_chart_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_chart_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/outside_chart_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS tarvex_chart TarvexPlatformGfx PkgConfig::TARVEX_CHART_BENCH_PEERS Qt5::Widgets
             Qt5::Charts)
endif()
