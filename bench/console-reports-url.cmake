# The URL availability report of 100 monitors over seven days of 5-minute samples against reading
# its records alone, and its response-time picture against gnuplot's pngcairo.
if(TARVEX_BENCH AND TARGET console_reports)
    tarvex_add_bench(console_reports_url_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_url_bench.cpp
        LIBS console_reports tarvex_chart TarvexPlatformDisplay)
endif()
