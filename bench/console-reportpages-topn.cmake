# The TopN alert counting of 1M generated events over 10k monitors against SQLite 3 counting the
# same rows in memory (a join to the monitors' devices, GROUP BY and ORDER BY the total).
if(TARVEX_BENCH AND TARGET console_reportpages)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(REPORTPAGES_TOPN_SQLITE IMPORTED_TARGET sqlite3)
    if(REPORTPAGES_TOPN_SQLITE_FOUND)
        tarvex_add_bench(console_reportpages_topn_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_topn_bench.cpp
            LIBS console_reportpages PkgConfig::REPORTPAGES_TOPN_SQLITE)
    endif()
endif()
