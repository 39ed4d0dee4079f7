# The history traffic report build's slot averaging of 50 interfaces of 10k generated records
# each against SQLite 3 grouping the same rows by slot in memory.
if(TARVEX_BENCH AND TARGET console_reportpages)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(REPORTPAGES_TRAFFIC_SQLITE IMPORTED_TARGET sqlite3)
    if(REPORTPAGES_TRAFFIC_SQLITE_FOUND)
        tarvex_add_bench(console_reportpages_traffic_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_traffic_bench.cpp
            LIBS console_reportpages PkgConfig::REPORTPAGES_TRAFFIC_SQLITE)
    endif()
endif()
