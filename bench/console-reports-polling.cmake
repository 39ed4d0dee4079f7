# The polling export over a workbook of 5k marker cells (copy, load, markers filled, save) against
# python3-openpyxl doing the same on the same file as a child process.
if(TARVEX_BENCH AND TARGET console_reports)
    tarvex_add_bench(console_reports_polling_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reports_polling_bench.cpp
        LIBS console_reports)
endif()
