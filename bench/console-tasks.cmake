# The console core's task-server work beside a peer: the failed task servers' device sets read
# from a GETERRORTSDEV reply of 100 servers with 1,000 devices each against a plain loop that
# only deserialises the same values, and a property document of 5,000 nodes merged into a
# device's data against TinyXML parsing the same text alone.
if(TARGET console_core)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TARVEX_TASKS_BENCH_TINYXML REQUIRED IMPORTED_TARGET tinyxml)
    tarvex_add_bench(console_tasks_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_tasks_bench.cpp
        LIBS console_core PkgConfig::TARVEX_TASKS_BENCH_TINYXML)
endif()
