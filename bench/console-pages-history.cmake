# The statistical history page's averaging of a generated record set into time buckets, against
# sqlite3 grouping the same records in an in-memory table.
if(TARVEX_BENCH AND TARGET console_pages AND TARGET tarvex_dataserver)
    find_package(SQLite3 REQUIRED)
    tarvex_add_bench(console_pages_history_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_pages_history_bench.cpp
        LIBS console_pages tarvex_dataserver SQLite::SQLite3)
    target_include_directories(console_pages_history_bench
        PRIVATE ${CMAKE_SOURCE_DIR}/console/pages/tests)
endif()
