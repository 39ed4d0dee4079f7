# The TopN ranking over 5k and 20k monitors with seven days of hourly records against draining
# the same records, and its stable sort of 20k results against the exchange sort it replaced.
if(TARGET console_reports)
    tarvex_add_bench(console_reports_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_bench.cpp
        LIBS console_reports)
endif()
