# The network-configuration pages' log reader over 10^5 generated backup rows with 4 KiB ZIPs,
# against sqlite3 reading the same rows in the stand-in data server's own table file. The table is
# written straight into the data folder (the data server's table store, table_store.h).
if(TARVEX_BENCH AND TARGET console_netconfig AND TARGET tarvex_dataserver)
    find_package(SQLite3 REQUIRED)
    tarvex_add_bench(console_netconfig_logs_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_logs_bench.cpp
        LIBS console_netconfig tarvex_dataserver tarvex_outside_zip Datalane SQLite::SQLite3)
    target_include_directories(console_netconfig_logs_bench
        PRIVATE ${CMAKE_SOURCE_DIR}/standins/dataserver)
endif()
