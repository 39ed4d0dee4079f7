# The office documents layer and the exports over it: a monitor workbook of 10k monitors x 200
# columns written and read back by the import's reader against python3-openpyxl's write-only and
# read-only modes on the same cells, and written by libxlsxwriter directly (our writer's overhead); the padded text export of 100k rows against an fprintf loop
# writing the same lines (the floor); a book in the old binary format of 10k cells read by the
# import's reader (libfreexl underneath) against python3-xlrd.
if(TARVEX_BENCH AND TARGET tarvex_outside_office AND TARGET console_controls)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(OFFICE_BENCH_PEERS REQUIRED IMPORTED_TARGET xlsxwriter)
    tarvex_add_bench(outside_office_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_office_bench.cpp
        LIBS tarvex_outside_office console_controls tarvex_testing PkgConfig::OFFICE_BENCH_PEERS)
endif()
