# The fault report in the HTML view on a 1920 x 1080 desktop: 5,000 fault events, the first frame
# and the page-down frames against the 16 ms budget.
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET tarvex_browser)
    tarvex_add_bench(console_alerts_report_view_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_report_view_bench.cpp
        LIBS console_alerts tarvex_browser TarvexPlatformDisplay vorn)
    target_compile_definitions(console_alerts_report_view_bench
        PRIVATE TARVEX_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
