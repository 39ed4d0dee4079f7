# The fault report in the HTML view on a 1920 x 1080 desktop: 5,000 fault events, the first frame
# and the page-down frames against the 16 ms budget.
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET tarvex_browser)
    tarvex_add_bench(console_alerts_report_view_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_report_view_bench.cpp
        LIBS console_alerts tarvex_browser TarvexPlatformDisplay vorn)
    target_compile_definitions(console_alerts_report_view_bench
        PRIVATE TARVEX_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
# A fault report's pie saved as PNG against cairo drawing and writing the same pie.
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET tarvex_chart)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ALERTS_PIE_CAIRO REQUIRED IMPORTED_TARGET cairo)
    tarvex_add_bench(console_alerts_pie_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_pie_bench.cpp
        LIBS console_alerts tarvex_chart TarvexPlatformDisplay PkgConfig::ALERTS_PIE_CAIRO)
endif()
