# The URL availability report of 100 monitors over seven days of 5-minute samples against reading
# its records alone, its response-time picture against gnuplot's pngcairo, and its index.html in
# the HTML view (first frame against 100 ms, page-down frames against 16 ms).
if(TARVEX_BENCH AND TARGET console_reports AND TARGET tarvex_browser)
    tarvex_add_bench(console_reports_url_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_url_bench.cpp
        LIBS console_reports tarvex_chart tarvex_browser TarvexPlatformDisplay)
    # The report's template and images beside the programs (Report/urlreport/).
    target_compile_definitions(console_reports_url_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endif()
