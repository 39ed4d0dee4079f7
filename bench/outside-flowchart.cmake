# The flow-chart control on 10,000 boxes and 20,000 arrows: the repaint against cairo drawing the
# same items onto an image surface, the chart file's save and load against TinyXML parsing the
# same text, the layouts of 1,000 boxes against Graphviz's dot and neato; then the drag, wheel
# and hit-test steps against the frame budget.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TARVEX_FLOWCHART_BENCH_PEERS REQUIRED IMPORTED_TARGET cairo tinyxml)
if(TARGET tarvex_flowchart AND TARVEX_BENCH)
    tarvex_add_bench(outside_flowchart_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_flowchart_bench.cpp
        LIBS tarvex_flowchart TarvexPlatformGfx PkgConfig::TARVEX_FLOWCHART_BENCH_PEERS)
endif()
